/*
 * Generates random names and texts for a made-up catalogue: channels, films, series, episode
 * titles, plots, genres, cast lists and EPG ids, each in Arabic or Latin script. Every generator
 * draws words from fixed tables through the caller's Random, so its output depends only on the
 * calls made on that object. Category names are different: they depend only on an index, cycling
 * through their table and numbering each later round.
 */
#include "NameBank.h"

#include <cctype>
#include <initializer_list>
#include <string_view>

namespace kavo::panel::names {
namespace {

using Words = std::span<const std::string_view>;

// Most generators join one word from a "start" table with one from a matching "end" table; the
// tables' sizes differ, and pick takes any of them through a span.
constexpr std::string_view arabicBrands[] = {
    "النخيل", "الفجر",  "الواحة", "الصحراء", "المدينة", "الريان",   "الأفق",  "النجوم",
    "الخليج", "الأطلس", "الشروق", "السلام",  "القمر",   "الينابيع", "الرواد", "البيان"};
constexpr std::string_view arabicThemes[] = {"الوثائقية", "الرياضية", "الإخبارية", "للأطفال",
                                             "دراما",     "سينما",    "الموسيقية", "للطبخ",
                                             "العائلية",  "الثقافية", "كوميدي",    "للقرآن الكريم"};
constexpr std::string_view latinBrands[] = {"Atlas",  "Orbit",    "Nile",   "Levant", "Sahara",
                                            "Gulf",   "Cedar",    "Falcon", "Oasis",  "Medina",
                                            "Zenith", "Crescent", "Delta",  "Horizon"};
constexpr std::string_view latinThemes[] = {"Sports", "News",   "Movies",  "Kids",   "Drama",
                                            "Music",  "Docs",   "Cinema",  "Family", "Comedy",
                                            "Nature", "Travel", "Cooking", "Series"};
constexpr std::string_view qualities[] = {"HD", "FHD", "4K", "SD", "HEVC"};
constexpr std::string_view regionPrefixes[] = {"AR | ", "AR: ", "UK | ", "FR: ", "MA | ", "EG: "};

constexpr std::string_view arabicFilmStarts[] = {"رحلة إلى",   "ليالي", "صمت",  "أسرار",
                                                 "العودة إلى", "حكاية", "ظلال", "أحلام",
                                                 "طريق",       "نداء",  "بيت",  "رسالة من"};
constexpr std::string_view arabicFilmEnds[] = {"القمر", "القاهرة",         "البحر",   "الصحراء",
                                               "الجبل", "المدينة القديمة", "الشتاء",  "الأندلس",
                                               "النهر", "الغريب",          "الذاكرة", "الحب الأول"};
constexpr std::string_view latinAdjectives[] = {
    "Silent",   "Last", "Hidden",  "Golden",  "Broken", "Distant", "Secret",
    "Northern", "Lost", "Crimson", "Endless", "Quiet",  "Burning", "Forgotten"};
constexpr std::string_view latinNouns[] = {"Harbor", "Garden",  "Road",    "Winter",  "Kingdom",
                                           "Signal", "River",   "Promise", "Desert",  "Archive",
                                           "Summer", "Orchard", "Tide",    "Frontier"};

constexpr std::string_view arabicSeriesWords[] = {"حارة", "عائلة", "أبناء", "مدرسة",
                                                  "قصر",  "شارع",  "زمن",   "بنات"};
constexpr std::string_view latinSeriesWords[] = {"Chronicles", "Files",   "House", "Station",
                                                 "Legacy",     "Academy", "Saga",  "Brothers"};

constexpr std::string_view arabicPlotOpenings[] = {
    "في قرية صغيرة على ضفاف النهر،", "بعد غياب طويل،", "في قلب المدينة القديمة،",
    "خلال صيف لا يُنسى،", "على متن سفينة متجهة شرقاً،"};
constexpr std::string_view arabicPlotMiddles[] = {
    "يكتشف شاب سراً عائلياً قديماً", "تبحث صحفية عن الحقيقة", "يجتمع أصدقاء الطفولة من جديد",
    "يخوض طبيب شاب تحدياً صعباً", "تحاول عائلة إنقاذ متجرها"};
constexpr std::string_view arabicPlotEnds[] = {"يغيّر حياتهم إلى الأبد.", "قبل فوات الأوان.",
                                               "وسط مفاجآت لا تنتهي.", "في مواجهة الماضي.",
                                               "بروح من الفكاهة والأمل."};
constexpr std::string_view latinPlotOpenings[] = {
    "In a small coastal town,", "After years abroad,", "On the eve of a storm,",
    "Deep in the mountains,", "During one long summer,"};
constexpr std::string_view latinPlotMiddles[] = {
    "a young engineer uncovers a family secret", "two rivals are forced to work together",
    "a retired detective takes one last case", "a musician chases an impossible dream",
    "an unlikely crew sets out across the sea"};
constexpr std::string_view latinPlotEnds[] = {"that changes everything.", "before time runs out.",
                                              "and nothing goes to plan.",
                                              "while old wounds reopen.", "with humour and heart."};

constexpr std::string_view arabicGenres[] = {"دراما",  "كوميديا", "أكشن",  "رومانسي",
                                             "وثائقي", "تاريخي",  "جريمة", "عائلي"};
constexpr std::string_view latinGenres[] = {"Drama",       "Comedy",   "Action", "Romance",
                                            "Documentary", "History",  "Crime",  "Family",
                                            "Thriller",    "Animation"};

constexpr std::string_view arabicFirstNames[] = {"يوسف", "ليلى", "عمر", "سلمى", "خالد",
                                                 "نور",  "كريم", "هند", "سامي", "ريم"};
constexpr std::string_view arabicLastNames[] = {"الحسيني", "منصور", "الشامي", "العطار",
                                                "بن علي",  "حداد",  "السعدي", "فهمي"};
constexpr std::string_view latinFirstNames[] = {"Amira", "Daniel", "Sofia",  "Karim", "Lena",
                                                "Omar",  "Claire", "Yasmin", "Hugo",  "Nadia"};
constexpr std::string_view latinLastNames[] = {"Haddad", "Moreau", "Benali",    "Keller",
                                               "Rahman", "Duarte", "Lindqvist", "Farouk"};

constexpr std::string_view liveCategoryNames[] = {
    "أخبار",     "رياضة",       "أفلام",         "أطفال", "وثائقي",       "ديني",
    "News | UK", "Sports | EU", "Entertainment", "Music", "FR | Général", "Maghreb"};
constexpr std::string_view filmCategoryNames[] = {
    "أفلام عربية", "أفلام مصرية", "أفلام خليجية", "أفلام كرتون", "Action",   "Comedy",
    "Drama",       "Thriller",    "Family",       "Documentary", "Classics", "New Releases"};
constexpr std::string_view seriesCategoryNames[] = {
    "مسلسلات رمضان", "مسلسلات تركية", "مسلسلات سورية", "مسلسلات خليجية",
    "Drama Series",  "Crime Series",  "Kids Series",   "Documentary Series",
    "Comedy Series", "Anime",         "Mini-Series",   "Completed Series"};

std::string_view pick(Random& random, Words words) {
    return random.pick(words);
}

// Empty parts are skipped, so no double spaces appear; e.g. {"The", "", "Road"} gives "The Road".
std::string join(std::initializer_list<std::string_view> parts) {
    std::string out;
    for (const auto part : parts) {
        if (part.empty())
            continue;
        if (!out.empty())
            out += ' ';
        out += part;
    }
    return out;
}

// With a 12-name table, index 5 gives the sixth name, index 14 gives the third name plus " 2", and
// index 26 the third name plus " 3".
std::string numbered(Words base, int index) {
    std::string name{base[size_t(index) % base.size()]};
    if (const int round = index / int(base.size()); round > 0)
        name += ' ' + std::to_string(round + 1);
    return name;
}

} // namespace

Script pickScript(Random& random) {
    return random.chance(50) ? Script::arabic : Script::latin;
}

// The script is drawn here for each channel, not passed in by the caller.
std::string channel(Random& random) {
    std::string name;
    // Region prefixes end in their own separator and space, so they are prepended directly rather
    // than joined.
    if (random.chance(20))
        name = pick(random, regionPrefixes);
    if (pickScript(random) == Script::arabic)
        name += join({pick(random, arabicBrands), pick(random, arabicThemes)});
    else
        name += join({pick(random, latinBrands), pick(random, latinThemes)});
    if (random.chance(30))
        name += ' ' + std::to_string(random.between(1, 9));
    // The quality tag is joined with a space, e.g. "Orbit Sports 3 HD".
    if (random.chance(60))
        name = join({name, pick(random, qualities)});
    return name;
}

std::string film(Random& random, Script script) {
    // Latin titles always begin with "The", e.g. "The Lost Harbor", and the year may follow as
    // "The Lost Harbor (1998)".
    std::string name = script == Script::arabic
                           ? join({pick(random, arabicFilmStarts), pick(random, arabicFilmEnds)})
                           : join({"The", pick(random, latinAdjectives), pick(random, latinNouns)});
    if (random.chance(40))
        name += " (" + std::to_string(random.between(1975, 2025)) + ')';
    return name;
}

// Series titles reuse the film tables: Arabic ones take a film ending, Latin ones a film noun,
// e.g. "River Saga".
std::string series(Random& random, Script script) {
    if (script == Script::arabic)
        return join({pick(random, arabicSeriesWords), pick(random, arabicFilmEnds)});
    return join({pick(random, latinNouns), pick(random, latinSeriesWords)});
}

// Built like a film title, but with no leading "The" and no year.
std::string episodeTitle(Random& random, Script script) {
    return script == Script::arabic
               ? join({pick(random, arabicFilmStarts), pick(random, arabicFilmEnds)})
               : join({pick(random, latinAdjectives), pick(random, latinNouns)});
}

// Each plot is one sentence made of an opening, a middle and an end, joined with spaces.
std::string plot(Random& random, Script script) {
    if (script == Script::arabic)
        return join({pick(random, arabicPlotOpenings), pick(random, arabicPlotMiddles),
                     pick(random, arabicPlotEnds)});
    return join({pick(random, latinPlotOpenings), pick(random, latinPlotMiddles),
                 pick(random, latinPlotEnds)});
}

std::string genre(Random& random, Script script) {
    const Words words = script == Script::arabic ? Words{arabicGenres} : Words{latinGenres};
    // The Arabic comma is used between Arabic genres.
    const std::string_view separator = script == Script::arabic ? "، " : " / ";
    std::string out{pick(random, words)};
    // A second genre that repeats the first is dropped, so the result holds one genre or two
    // different ones.
    if (random.chance(60)) {
        const auto second = pick(random, words);
        if (out != second)
            out.append(separator).append(second);
    }
    return out;
}

// A count of zero or less gives an empty string, and the same name may appear more than once.
std::string people(Random& random, Script script, int count) {
    const bool arabic = script == Script::arabic;
    std::string out;
    for (int i = 0; i < count; ++i) {
        if (!out.empty())
            out += arabic ? "، " : ", ";
        out += arabic ? join({pick(random, arabicFirstNames), pick(random, arabicLastNames)})
                      : join({pick(random, latinFirstNames), pick(random, latinLastNames)});
    }
    return out;
}

// Lowercases a Latin brand and theme and adds a two-letter suffix, e.g. "atlasnews.ae"; those
// words are all ASCII, so lowering byte by byte is enough.
std::string epgChannelID(Random& random) {
    std::string id;
    for (auto letter : pick(random, latinBrands))
        id += char(std::tolower(static_cast<unsigned char>(letter)));
    for (auto letter : pick(random, latinThemes))
        id += char(std::tolower(static_cast<unsigned char>(letter)));
    return id + '.' + std::string(random.chance(50) ? "ae" : "sa");
}

// The same index always gives the same name, so callers can number categories directly.
std::string liveCategory(int index) {
    return numbered(liveCategoryNames, index);
}

std::string filmCategory(int index) {
    return numbered(filmCategoryNames, index);
}

std::string seriesCategory(int index) {
    return numbered(seriesCategoryNames, index);
}

} // namespace kavo::panel::names
