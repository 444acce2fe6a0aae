/*
 * Decides whether a programme is playable from the archive and how long its catch-up is in
 * minutes.
 */
#include "Programme.h"

namespace kavo {

bool isPlayableFromArchive(const GuideChannel& channel, const Programme& programme, qint64 now) {
    if (!channel.keepsArchive() || programme.stop > now ||
        programme.start < now - channel.archiveDays * secondsPerDay)
        return false;
    // Guide programmes carry no panel verdict, so an absent one counts as yes.
    return programme.panelSaysArchived.value_or(true);
}

qint64 catchupMinutes(const Programme& programme) {
    // Adding 59 rounds up: 61 seconds gives 2 minutes, and a zero length still gives 1.
    return std::max<qint64>(1, (programme.stop - programme.start + 59) / 60);
}

} // namespace kavo
