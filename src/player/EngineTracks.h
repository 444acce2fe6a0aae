#pragma once

#include <QList>
#include <QString>

struct libvlc_media_player_t;

namespace kavo::player {

// One entry of the engine's audio or text track list.
struct EngineTrack {
    int engineID = 0;
    QString name;
};

// The engine's lists in its order, without the entry it adds for switching tracks off (id -1).
QList<EngineTrack> audioTracksOf(libvlc_media_player_t* player);
QList<EngineTrack> subtitleTracksOf(libvlc_media_player_t* player);

// The list index of the track the engine has selected, -1 when none is.
int selectedIndex(const QList<EngineTrack>& tracks, int selectedEngineID);

} // namespace kavo::player
