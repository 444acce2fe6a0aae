#pragma once

#include "model/GuideRecords.h"

#include <QString>
#include <optional>

namespace kavo {

// One programme of a channel's guide. Times are seconds since 1970-01-01 UTC.
struct Programme {
    qint64 start = 0;
    qint64 stop = 0;
    QString title;
    std::optional<QString> description;
    // What the panel's own schedule says of its archive; absent for guide programmes, which
    // are judged by the channel's archive instead.
    std::optional<bool> panelSaysArchived;

    bool isOn(qint64 at) const { return start <= at && at < stop; }

    friend bool operator==(const Programme&, const Programme&) = default;
};

constexpr qint64 secondsPerDay = 24 * 60 * 60;

// Whether the programme can be played from the channel's archive at `now`: it has ended,
// the channel keeps an archive, and the programme started inside it. The panel's own word,
// when it gave one, must agree.
bool isPlayableFromArchive(const GuideChannel& channel, const Programme& programme, qint64 now);

// The catch-up length of a programme in whole minutes, rounded up, at least one.
qint64 catchupMinutes(const Programme& programme);

} // namespace kavo
