/*
 * Makes a fake electronic programme guide that can be reproduced exactly. Each channel's UTC day
 * is built by dayOf from the seed, a hash of the channel name and the day's index. The two public
 * functions walk whole days from the day that holds their start time and keep the programmes that
 * qualify. A separate generator, seeded without the day, fixes how each channel writes its
 * languages.
 */
#include "GuideProgrammes.h"

#include "Random.h"

#include <array>
#include <span>
#include <string_view>

namespace kavo::panel {
namespace {

constexpr quint64 guideStream = 7;
// Seconds in a day.
constexpr qint64 day = 24 * 60 * 60;

struct Show {
    std::string_view arabic;
    std::string_view english;
};

constexpr std::array<Show, 24> shows{{
    {"نشرة الأخبار", "News Bulletin"},     {"صباح الخير يا عرب", "Good Morning Arabs"},
    {"حديث الساعة", "Talk of the Hour"},   {"ملاعب عالمية", "World Stadiums"},
    {"الدوري الممتاز", "Premier League"},  {"مطبخ سلمى", "Salma's Kitchen"},
    {"عالم الحيوان", "Animal World"},      {"رحلة إلى الفضاء", "Journey to Space"},
    {"مسلسل الدار", "The House (series)"}, {"فيلم السهرة", "Late Night Film"},
    {"أطفالنا", "Our Children"},           {"اقتصاد اليوم", "Economy Today"},
    {"وثائقي البحار", "Seas Documentary"}, {"الطقس", "Weather"},
    {"برنامج المسابقات", "Quiz Show"},     {"قصص من التاريخ", "Stories from History"},
    {"موسيقى الشرق", "Music of the East"}, {"تقنية", "Tech Weekly"},
    {"ليالي رمضان", "Ramadan Nights"},     {"كرة القدم مباشر", "Football Live"},
    {"صحتك بالدنيا", "Your Health"},       {"السينما العربية", "Arab Cinema"},
    {"حوار مفتوح", "Open Dialogue"},       {"رسوم متحركة", "Cartoons"},
}};

constexpr std::array<std::string_view, 8> arabicSentences{
    "حلقة جديدة يقدمها نخبة من الضيوف والخبراء في أجواء حوارية ممتعة.",
    "تغطية شاملة لأهم الأحداث المحلية والعالمية مع تحليل معمّق.",
    "يأخذكم البرنامج في جولة بين المدن والقرى لاكتشاف حكايات الناس.",
    "مواجهة قوية بين فريقين يتنافسان على صدارة الترتيب هذا الموسم.",
    "وصفات سهلة وسريعة من المطبخ العربي تناسب جميع أفراد العائلة.",
    "قصة مشوقة عن الصداقة والوفاء تدور أحداثها في حي شعبي قديم.",
    "لقطات نادرة من أعماق المحيط ترصد حياة الكائنات البحرية.",
    "أسئلة وجوائز قيمة للمتسابقين وللمشاهدين في المنازل.",
};

constexpr std::array<std::string_view, 8> englishSentences{
    "A new episode with guests and experts in a lively discussion.",
    "Full coverage of the day's local and world events with analysis.",
    "The programme travels between towns and villages to find people's stories.",
    "A strong match between two teams competing for the top of the table.",
    "Quick and easy recipes from Arab kitchens for the whole family.",
    "A gripping story of friendship and loyalty set in an old neighbourhood.",
    "Rare footage from the depths of the ocean following marine life.",
    "Questions and valuable prizes for contestants and viewers at home.",
};

// 60 and 120 each appear twice, so they fill two of the seven entries the length is picked from.
constexpr std::array<qint64, 7> lengthsMinutes{30, 45, 60, 60, 90, 120, 120};

// Mixes in each byte with an xor and a multiply. The result depends only on the name's bytes, so a
// name hashes the same in every run.
quint64 channelHash(const std::string& channel) {
    quint64 hash = 14695981039346656037ull;
    for (const char c : channel)
        hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    return hash;
}

// Joins between 2 and 5 sentences with single spaces. Each pick is independent, so one sentence
// can appear twice in a description.
std::string description(Random& random, std::span<const std::string_view> sentences) {
    std::string text;
    const int count = int(random.between(2, 5));
    for (int i = 0; i < count; ++i) {
        if (!text.empty())
            text += ' ';
        text += random.pick(sentences);
    }
    return text;
}

// The programmes of one UTC day: they tile the day, the last cut at midnight.
std::vector<GuideProgramme> dayOf(quint64 seed, const std::string& channel, qint64 dayIndex) {
    const quint64 hash = channelHash(channel);
    // The day index is part of the seed, so any day can be generated without the days before it.
    Random random(seed ^ hash, guideStream, quint64(dayIndex));
    // How the channel writes its languages stays the same every day.
    Random style(seed ^ hash, guideStream, 0);
    const int languages = int(style.below(4)); // 0, 1: both; 2: Arabic only; 3: English only
    const bool englishFirst = style.chance(50);

    std::vector<GuideProgramme> out;
    // Starts at this day's midnight, because day index times 86400 is the UTC midnight.
    qint64 start = dayIndex * day;
    const qint64 end = start + day;
    while (start < end) {
        const Show& show = random.pick(std::span<const Show>(shows));
        GuideProgramme p;
        p.start = start;
        // A programme drawn past midnight is cut there. For example, a 120-minute pick at 23:30
        // stops at 24:00, after 30 minutes.
        p.stop = std::min(end, start + random.pick(std::span<const qint64>(lengthsMinutes)) * 60);
        p.titleArabic = show.arabic;
        p.titleEnglish = show.english;
        p.descriptionArabic = description(random, arabicSentences);
        p.descriptionEnglish = description(random, englishSentences);
        p.hasArabic = languages != 3;
        p.hasEnglish = languages != 2;
        p.englishFirst = englishFirst;
        out.push_back(std::move(p));
        // Reads the stop from out.back() because `p` has been moved. Each programme then starts
        // where the last one ended, leaving no gaps.
        start = out.back().stop;
    }
    return out;
}

// Rounds down even for times before 1970. For example, -1 gives (-1 - 86400 + 1) / 86400 = -1, so
// -1 falls in the day before day 0, while 86399 is still day 0.
qint64 dayIndexOf(qint64 seconds) {
    return seconds >= 0 ? seconds / day : (seconds - day + 1) / day;
}

} // namespace

std::vector<GuideProgramme> guideProgrammes(quint64 seed, const std::string& channel, qint64 from,
                                            qint64 to) {
    std::vector<GuideProgramme> out;
    // Starts at the day containing `from` and stops at the first day that begins at or after `to`.
    // A programme that began before `from` is left out even if it is still running.
    for (qint64 d = dayIndexOf(from); d * day < to; ++d) {
        for (GuideProgramme& p : dayOf(seed, channel, d)) {
            if (p.start >= from && p.start < to)
                out.push_back(std::move(p));
        }
    }
    return out;
}

std::vector<GuideProgramme> programmesFrom(quint64 seed, const std::string& channel, qint64 at,
                                           int count) {
    std::vector<GuideProgramme> out;
    // A channel's day always has programmes, so the loop moves on to later days until it has
    // `count`. When `count` is 0 or less, the loop never runs.
    for (qint64 d = dayIndexOf(at); int(out.size()) < count; ++d) {
        for (GuideProgramme& p : dayOf(seed, channel, d)) {
            // `stop > at` keeps the programme that is on at `at` but started before it. It leaves
            // out one that ends exactly at `at`.
            if (p.stop > at && int(out.size()) < count)
                out.push_back(std::move(p));
        }
    }
    return out;
}

} // namespace kavo::panel
