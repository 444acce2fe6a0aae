#pragma once

#include <QObject>

namespace kavo::player {

// The player's volume and mute as the user last chose them, kept in the preferences so the
// next player starts at the same level. Main thread only.
class PlayerSound : public QObject {
    Q_OBJECT
    // 0 to 100, the engine's normal level being 100.
    Q_PROPERTY(int volume READ volume WRITE setVolume NOTIFY volumeChanged)
    Q_PROPERTY(bool muted READ isMuted WRITE setMuted NOTIFY mutedChanged)

public:
    static constexpr int step = 5;
    static constexpr const char* volumeKey = "pel.player.volume";
    static constexpr const char* mutedKey = "pel.player.muted";

    // Reads the stored choice; a missing or unreadable one is full volume, not muted.
    explicit PlayerSound(QObject* parent = nullptr);

    int volume() const { return m_volume; }
    // Choosing a level also unmutes: the user wants to hear it.
    void setVolume(int volume);
    bool isMuted() const { return m_muted; }
    void setMuted(bool muted);

    Q_INVOKABLE void changeVolumeBy(int delta);
    // One step up or down: the arrow keys.
    Q_INVOKABLE void raiseVolume() { changeVolumeBy(step); }
    Q_INVOKABLE void lowerVolume() { changeVolumeBy(-step); }
    Q_INVOKABLE void toggleMute();

signals:
    void volumeChanged();
    void mutedChanged();

private:
    int m_volume = 100;
    bool m_muted = false;
};

} // namespace kavo::player
