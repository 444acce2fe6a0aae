#pragma once

#include <QByteArray>
#include <QtGlobal>

namespace kavo::panel {

// A live channel's HLS playlist as it stands at a moment: a sliding window of the last few
// segments of an endless stream that loops over the same segment files. Segment n plays file
// n modulo `segmentFiles`; where the loop starts over, the timestamps jump back, which the
// playlist marks as a discontinuity. Segment addresses are "CHANNEL/N.ts", relative to the
// playlist's own address.
struct LivePlaylist {
    qint64 channelID = 0;
    int segmentSeconds = 2;
    int segmentFiles = 4;
    int window = 3;

    QByteArray at(qint64 epochMs) const;
};

} // namespace kavo::panel
