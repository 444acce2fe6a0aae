#pragma once

#include <QList>
#include <QMetaType>
#include <QObject>
#include <QString>

namespace kavo::player {

// One audio or subtitle track as the engine listed it.
struct PlayerTrack {
    Q_GADGET
    Q_PROPERTY(int id MEMBER id)
    Q_PROPERTY(QString name MEMBER name)

public:
    // The track's index in the engine's list when the list was built.
    int id = 0;
    QString name;

    friend bool operator==(const PlayerTrack&, const PlayerTrack&) = default;
};

} // namespace kavo::player

Q_DECLARE_METATYPE(kavo::player::PlayerTrack)
