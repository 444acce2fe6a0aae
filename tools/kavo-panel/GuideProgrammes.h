#pragma once

#include <QtGlobal>
#include <string>
#include <vector>

namespace kavo::panel {

// One generated programme. Most have an Arabic and an English title and description; some
// channels write the English one first, some only one of the two.
struct GuideProgramme {
    qint64 start = 0; // seconds since 1970, UTC
    qint64 stop = 0;
    std::string titleArabic;
    std::string titleEnglish;
    std::string descriptionArabic;
    std::string descriptionEnglish;
    bool hasArabic = true;
    bool hasEnglish = true;
    bool englishFirst = false;

    // The title the client should show: the Arabic one, else the only one.
    const std::string& shownTitle() const { return hasArabic ? titleArabic : titleEnglish; }
    const std::string& shownDescription() const {
        return hasArabic ? descriptionArabic : descriptionEnglish;
    }
};

// The programmes of a guide channel that start in [from, to), in start order. Each UTC day of
// a channel is made from the seed, the channel and the day alone, so any day can be asked for
// on its own and two panels with one seed agree.
std::vector<GuideProgramme> guideProgrammes(quint64 seed, const std::string& channel, qint64 from,
                                            qint64 to);

// The `count` programmes that end after `at`: the one on at `at` first.
std::vector<GuideProgramme> programmesFrom(quint64 seed, const std::string& channel, qint64 at,
                                           int count);

} // namespace kavo::panel
