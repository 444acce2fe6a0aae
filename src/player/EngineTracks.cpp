/*
 * Builds lists of engine track ids and names from libVLC's linked track descriptions, and finds
 * where a selected engine id sits in such a list; the audio and subtitle functions share one
 * helper that walks the engine's list and then releases it.
 */
#include "EngineTracks.h"

#include <vlc/vlc.h>

namespace kavo::player {
namespace {

constexpr int trackOffID = -1;

QList<EngineTrack> takeList(libvlc_track_description_t* first) {
    QList<EngineTrack> tracks;
    for (const libvlc_track_description_t* entry = first; entry; entry = entry->p_next) {
        if (entry->i_id != trackOffID)
            tracks.append({entry->i_id, QString::fromUtf8(entry->psz_name)});
    }
    // Released only after every name is copied into a QString, so callers get owned data and must
    // not release the list again.
    libvlc_track_description_list_release(first);
    return tracks;
}

} // namespace

QList<EngineTrack> audioTracksOf(libvlc_media_player_t* player) {
    return takeList(libvlc_audio_get_track_description(player));
}

QList<EngineTrack> subtitleTracksOf(libvlc_media_player_t* player) {
    return takeList(libvlc_video_get_spu_description(player));
}

int selectedIndex(const QList<EngineTrack>& tracks, int selectedEngineID) {
    for (qsizetype i = 0; i < tracks.size(); ++i) {
        if (tracks[i].engineID == selectedEngineID)
            return int(i);
    }
    return -1;
}

} // namespace kavo::player
