/*
 * Builds the playlist from the clock time alone, so every request within one segment's period gets
 * the same text and no state is kept between calls.
 */
#include "LivePlaylist.h"

#include <algorithm>

namespace kavo::panel {

QByteArray LivePlaylist::at(qint64 epochMs) const {
    const qint64 newest = epochMs / (qint64(segmentSeconds) * 1000);
    // With the defaults at 21 s, newest is 10 and first is 8; one discontinuity, at segment 4, has
    // passed, and the one at 8 is marked inside the list.
    const qint64 first = std::max<qint64>(0, newest - window + 1);
    // Discontinuities that have already left the window: loop starts before `first`.
    const qint64 passedDiscontinuities = first > 0 ? (first - 1) / segmentFiles : 0;

    QByteArray text = "#EXTM3U\n#EXT-X-VERSION:3\n";
    text += "#EXT-X-TARGETDURATION:" + QByteArray::number(segmentSeconds) + '\n';
    text += "#EXT-X-MEDIA-SEQUENCE:" + QByteArray::number(first) + '\n';
    text += "#EXT-X-DISCONTINUITY-SEQUENCE:" + QByteArray::number(passedDiscontinuities) + '\n';
    for (qint64 segment = first; segment <= newest; ++segment) {
        if (segment > 0 && segment % segmentFiles == 0)
            text += "#EXT-X-DISCONTINUITY\n";
        text += "#EXTINF:" + QByteArray::number(segmentSeconds) + ".000,\n";
        text += QByteArray::number(channelID) + '/' + QByteArray::number(segment) + ".ts\n";
    }
    return text;
}

} // namespace kavo::panel
