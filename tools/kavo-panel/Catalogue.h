#pragma once

#include "NameBank.h"

#include <QByteArray>
#include <optional>
#include <string>
#include <vector>

namespace kavo::panel {

struct CatalogueShape {
    int liveCount = 60;
    int filmCount = 300;
    int seriesCount = 40;
    quint64 seed = 1;

    static CatalogueShape large();
};

struct CategoryRecord {
    std::string id;
    std::string name;
};

// The record fields, with the type quirks real panels show decided per record: some send
// ids as strings, some leave fields null or empty.
struct LiveRecord {
    qint64 num = 0;
    qint64 streamID = 0;
    bool idAsString = false;
    std::string name;
    std::string icon;
    std::string categoryID;
    std::optional<std::string> epgChannelID;
    std::string added;
    bool archive = false;
    int archiveDays = 0;
    std::optional<std::string> customSid;
};

struct FilmRecord {
    qint64 num = 0;
    qint64 streamID = 0;
    bool idAsString = false;
    std::string name;
    std::string icon;
    std::string categoryID;
    std::string rating;
    double rating5 = 0;
    std::string genre;
    // Whether the list carries the film's details below.
    bool detailed = false;
    std::string plot;
    std::string cast;
    std::string director;
    std::string releaseDate;
    std::string extension;
    std::string trailer;
    int runTimeMinutes = 0;
    bool runTimeAsNumber = false;
    std::string added;
    std::optional<std::string> customSid;
};

struct SeriesRecord {
    qint64 num = 0;
    qint64 seriesID = 0;
    // The language of its texts, which its episodes share.
    names::Script script = names::Script::latin;
    std::string name;
    std::string cover;
    std::string categoryID;
    std::string plot;
    std::string genre;
    std::string cast;
    std::string director;
    std::string releaseDate;
    std::string lastModified;
    std::string rating;
    double rating5 = 0;
    std::vector<std::string> backdrops;
    std::string trailer;
    int runTimeMinutes = 0;
    int seasonCount = 0;
};

struct EpisodeRecord {
    std::string id;
    int episodeNum = 0;
    std::string title;
    std::string extension;
    int durationSeconds = 0;
    std::string image;
    std::string plot;
    std::string releaseDate;
    std::string added;
};

struct SeasonRecord {
    int number = 0;
    std::string airDate;
    std::string cover;
    std::vector<EpisodeRecord> episodes;
};

// The generated catalogue. Records are not stored: each is rebuilt from the seed and its
// index, so the large catalogue costs no memory beyond the answers built from it.
class Catalogue {
public:
    // `imageBase` is the address poster URLs start with, e.g. "http://127.0.0.1:8088/images".
    Catalogue(CatalogueShape shape, QByteArray imageBase);

    const CatalogueShape& shape() const { return m_shape; }

    std::vector<CategoryRecord> liveCategories() const;
    std::vector<CategoryRecord> filmCategories() const;
    std::vector<CategoryRecord> seriesCategories() const;

    LiveRecord live(int index) const;
    FilmRecord film(int index) const;
    SeriesRecord series(int index) const;
    std::vector<SeasonRecord> seasons(int seriesIndex) const;

    // The index of the series with that series_id, if there is one.
    std::optional<int> seriesIndex(qint64 seriesID) const;

    // Lookups by the id in a stream address: whether the channel exists, and the container
    // extension of a film or episode that exists.
    bool hasLiveChannel(qint64 streamID) const;
    std::optional<std::string> filmExtension(qint64 streamID) const;
    std::optional<std::string> episodeExtension(qint64 episodeID) const;

private:
    std::string imageURL(const char* kind, qint64 id) const;

    CatalogueShape m_shape;
    std::string m_imageBase;
    int m_liveCategories;
    int m_filmCategories;
    int m_seriesCategories;
};

} // namespace kavo::panel
