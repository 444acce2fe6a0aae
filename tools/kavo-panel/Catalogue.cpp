/*
 * Generates the catalogue's records on demand, each rebuilt from the seed, the record kind's
 * random stream and its index, so the same shape always gives the same answers. Categories of all
 * three kinds share one run of ids, and stream, series and episode ids start at fixed bases, so
 * the lookups recover an index by plain arithmetic instead of searching. Episode ids sit on a
 * fixed grid of slots per series, which episodeExtension inverts. Within each builder the order of
 * random draws fixes the values, so adding or moving a draw changes every later field for the same
 * seed.
 */
#include "Catalogue.h"

#include "NameBank.h"
#include "Random.h"

#include <algorithm>
#include <cstdio>

namespace kavo::panel {
namespace {

// One stream of random numbers per kind of record, so adding films never changes channels.
enum Stream : quint64 { liveStream = 1, filmStream, seriesStream, episodeStream };

// Id bases; hasLiveChannel, filmExtension, episodeExtension and seriesIndex subtract the same
// bases.
constexpr qint64 firstLiveID = 1001;
constexpr qint64 firstFilmID = 100001;
constexpr qint64 firstSeriesID = 1;
constexpr qint64 firstEpisodeID = 1000001;
// With maxSeasons these define the episode id grid of 6 * 20 = 120 slots per series; changing
// either renumbers every episode.
constexpr int maxEpisodesPerSeason = 20;
constexpr int maxSeasons = 6;

// Times between 2020 and the end of 2024, so a seed gives the same answers on any day.
constexpr qint64 oldestAdded = 1577836800;
constexpr qint64 newestAdded = 1735603200;

// At least 12 categories, then one per 500 items: 300 films give 12, 120000 give 240.
int categoryCount(int items) {
    return std::max(12, items / 500);
}

// Ids run from `first` to first + count - 1 as text, while `name` gets the position within the
// kind.
std::vector<CategoryRecord> categories(int first, int count, std::string (*name)(int)) {
    std::vector<CategoryRecord> out;
    out.reserve(size_t(count));
    for (int i = 0; i < count; ++i)
        out.push_back({std::to_string(first + i), name(i)});
    return out;
}

std::string addedTime(Random& random) {
    return std::to_string(random.between(oldestAdded, newestAdded));
}

// Days stop at 28 so every month gives a real date.
std::string date(Random& random, int firstYear, int lastYear) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", int(random.between(firstYear, lastYear)),
                  int(random.between(1, 12)), int(random.between(1, 28)));
    return text;
}

// Ratings out of ten as panels print them ("7.5", "8", or "" when unrated), with the
// five-based value that goes with them.
void rate(Random& random, std::string& rating, double& rating5) {
    if (random.chance(15)) {
        rating.clear();
        rating5 = 0;
        return;
    }
    const int tenths = int(random.between(30, 95));
    // 75 tenths give "7.5" and 80 give "8", with no trailing ".0".
    rating = tenths % 10 == 0 ? std::to_string(tenths / 10)
                              : std::to_string(tenths / 10) + '.' + std::to_string(tenths % 10);
    // Integer halving rounds up: 75 gives (76 / 2) / 10 = 3.8 and 80 gives 4.0.
    rating5 = double((tenths + 1) / 2) / 10.0;
}

std::string trailer(Random& random) {
    if (random.chance(60))
        return {};
    static constexpr char alphabet[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    // Eleven characters drawn from the 64-symbol alphabet; below(64) never reaches the string's
    // terminator.
    std::string id(11, 'A');
    for (auto& letter : id)
        letter = alphabet[random.below(64)];
    return id;
}

} // namespace

CatalogueShape CatalogueShape::large() {
    return {25'000, 120'000, 25'000, 1};
}

// Category counts are fixed here from the item counts and reused by every builder to place
// category ids.
Catalogue::Catalogue(CatalogueShape shape, QByteArray imageBase)
    : m_shape(shape)
    , m_imageBase(imageBase.toStdString())
    , m_liveCategories(categoryCount(shape.liveCount))
    , m_filmCategories(categoryCount(shape.filmCount))
    , m_seriesCategories(categoryCount(shape.seriesCount)) {}

// E.g. base + "/live/1001.png".
std::string Catalogue::imageURL(const char* kind, qint64 id) const {
    return m_imageBase + '/' + kind + '/' + std::to_string(id) + ".png";
}

// Category ids are one number space across kinds, as on panels that keep them in one table.
std::vector<CategoryRecord> Catalogue::liveCategories() const {
    return categories(1, m_liveCategories, &names::liveCategory);
}

std::vector<CategoryRecord> Catalogue::filmCategories() const {
    return categories(1 + m_liveCategories, m_filmCategories, &names::filmCategory);
}

std::vector<CategoryRecord> Catalogue::seriesCategories() const {
    return categories(1 + m_liveCategories + m_filmCategories, m_seriesCategories,
                      &names::seriesCategory);
}

// Each index seeds its own Random, so a record never depends on the ones before it.
LiveRecord Catalogue::live(int index) const {
    Random random(m_shape.seed, liveStream, quint64(index));
    LiveRecord out;
    out.num = index + 1;
    out.streamID = firstLiveID + index;
    out.idAsString = random.chance(4);
    out.name = names::channel(random);
    if (!random.chance(5))
        out.icon = imageURL("live", out.streamID);
    // Offset by 1 so the id falls in the live categories' range, which starts at 1.
    out.categoryID = std::to_string(1 + random.below(m_liveCategories));
    if (!random.chance(25))
        out.epgChannelID = names::epgChannelID(random);
    out.added = addedTime(random);
    out.archive = random.chance(20);
    out.archiveDays = out.archive ? int(random.between(1, 7)) : 0;
    // customSid ends as "" or stays absent, which the answer writes as null.
    if (!random.chance(30))
        out.customSid = "";
    return out;
}

FilmRecord Catalogue::film(int index) const {
    Random random(m_shape.seed, filmStream, quint64(index));
    const auto script = names::pickScript(random);
    FilmRecord out;
    out.num = index + 1;
    out.streamID = firstFilmID + index;
    out.idAsString = random.chance(4);
    out.name = names::film(random, script);
    if (!random.chance(5))
        out.icon = imageURL("movie", out.streamID);
    // Film category ids come after all live ones.
    out.categoryID = std::to_string(1 + m_liveCategories + random.below(m_filmCategories));
    rate(random, out.rating, out.rating5);
    out.genre = names::genre(random, script);
    // Most panels list films without their details; a few copy some of them into the list.
    out.detailed = random.chance(10);
    // Only detailed films make these draws, so they also shift the later draws for extension and
    // added.
    if (out.detailed) {
        out.plot = names::plot(random, script);
        out.cast = names::people(random, script, int(random.between(1, 3)));
        out.director = names::people(random, script, 1);
        out.releaseDate = date(random, 1975, 2024);
        out.trailer = trailer(random);
        out.runTimeMinutes = int(random.between(75, 160));
        out.runTimeAsNumber = random.chance(50);
    }
    // A second chance picks between mkv and avi for films that are not mp4.
    out.extension = random.chance(70) ? "mp4" : (random.chance(80) ? "mkv" : "avi");
    out.added = addedTime(random);
    if (!random.chance(40))
        out.customSid = "";
    return out;
}

SeriesRecord Catalogue::series(int index) const {
    Random random(m_shape.seed, seriesStream, quint64(index));
    const auto script = names::pickScript(random);
    SeriesRecord out;
    out.num = index + 1;
    out.seriesID = firstSeriesID + index;
    out.script = script;
    out.name = names::series(random, script);
    if (!random.chance(5))
        out.cover = imageURL("series", out.seriesID);
    out.categoryID =
        std::to_string(1 + m_liveCategories + m_filmCategories + random.below(m_seriesCategories));
    out.plot = names::plot(random, script);
    out.genre = names::genre(random, script);
    out.cast = names::people(random, script, int(random.between(2, 4)));
    out.director = names::people(random, script, 1);
    out.releaseDate = date(random, 1995, 2024);
    out.lastModified = addedTime(random);
    rate(random, out.rating, out.rating5);
    // Backdrop image ids are seriesID * 10 + i, so series 7 gets 70 and 71.
    const int backdrops = int(random.below(3));
    for (int i = 0; i < backdrops; ++i)
        out.backdrops.push_back(imageURL("backdrop", out.seriesID * 10 + i));
    out.trailer = trailer(random);
    out.runTimeMinutes = int(random.between(20, 60));
    out.seasonCount = int(random.between(1, maxSeasons));
    return out;
}

// Season contents come from the episode stream keyed by the series index, apart from the series'
// own draws, while the season count, name, cover, script and run time come from the rebuilt series
// record.
std::vector<SeasonRecord> Catalogue::seasons(int seriesIndex) const {
    const SeriesRecord show = series(seriesIndex);
    Random random(m_shape.seed, episodeStream, quint64(seriesIndex));
    const auto script = show.script;
    std::vector<SeasonRecord> out;
    for (int season = 1; season <= show.seasonCount; ++season) {
        SeasonRecord record;
        record.number = season;
        record.airDate = date(random, 1995, 2024);
        record.cover = show.cover;
        const int episodes = int(random.between(4, maxEpisodesPerSeason));
        for (int episode = 1; episode <= episodes; ++episode) {
            EpisodeRecord item;
            // Series index 2, season 3, episode 5 gives 1000001 + 2 * 120 + 2 * 20 + 4 = 1000285.
            const qint64 id = firstEpisodeID +
                              qint64(seriesIndex) * maxSeasons * maxEpisodesPerSeason +
                              (season - 1) * maxEpisodesPerSeason + (episode - 1);
            item.id = std::to_string(id);
            item.episodeNum = episode;
            char code[32];
            std::snprintf(code, sizeof code, "S%02dE%02d", season, episode);
            item.title = show.name + " - " + code + " - " + names::episodeTitle(random, script);
            item.extension = random.chance(60) ? "mkv" : "mp4";
            // Episodes run 50 to 70 seconds per listed minute: a 40-minute series gives 2000 to
            // 2800 seconds.
            item.durationSeconds =
                int(random.between(show.runTimeMinutes * 50, show.runTimeMinutes * 70));
            item.image = imageURL("episode", id);
            item.plot = names::plot(random, script);
            item.releaseDate = record.airDate;
            item.added = addedTime(random);
            record.episodes.push_back(std::move(item));
        }
        out.push_back(std::move(record));
    }
    return out;
}

bool Catalogue::hasLiveChannel(qint64 streamID) const {
    return streamID >= firstLiveID && streamID - firstLiveID < m_shape.liveCount;
}

std::optional<std::string> Catalogue::filmExtension(qint64 streamID) const {
    if (streamID < firstFilmID || streamID - firstFilmID >= m_shape.filmCount)
        return std::nullopt;
    // The whole film is rebuilt just to read its extension.
    return film(int(streamID - firstFilmID)).extension;
}

// Inverts the episode grid: 1000285 gives offset 284, series index 284 / 120 = 2, season slot 44 /
// 20 = 2 and episode slot 44 % 20 = 4.
std::optional<std::string> Catalogue::episodeExtension(qint64 episodeID) const {
    const qint64 offset = episodeID - firstEpisodeID;
    constexpr qint64 perSeries = qint64(maxSeasons) * maxEpisodesPerSeason;
    if (offset < 0 || offset / perSeries >= m_shape.seriesCount)
        return std::nullopt;
    const auto seasons = this->seasons(int(offset / perSeries));
    const auto season = size_t(offset % perSeries / maxEpisodesPerSeason);
    const auto episode = size_t(offset % maxEpisodesPerSeason);
    // Grid slots past the series' season count or the season's episode count belong to no episode.
    if (season >= seasons.size() || episode >= seasons[season].episodes.size())
        return std::nullopt;
    return seasons[season].episodes[episode].extension;
}

// Series ids start at 1, so id 1 is index 0.
std::optional<int> Catalogue::seriesIndex(qint64 seriesID) const {
    const qint64 index = seriesID - firstSeriesID;
    if (index < 0 || index >= m_shape.seriesCount)
        return std::nullopt;
    return int(index);
}

} // namespace kavo::panel
