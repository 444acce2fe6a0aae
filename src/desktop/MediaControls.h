#pragma once

#include "ui/PlayerPresenter.h"

#include <QDBusObjectPath>
#include <QObject>
#include <QPointer>
#include <QVariantMap>
#include <memory>
#include <optional>

namespace kavo::desktop {

// The desktop's media controls (MPRIS 2) for the player the presenter shows: published on the
// session bus as org.mpris.MediaPlayer2.kavo at /org/mpris/MediaPlayer2, with the
// application's identity at all times and the player's state, item and commands while the
// player screen is up. Every change of a published value is announced with PropertiesChanged.
// Without a session bus nothing is published and the rest of the application is unaffected.
// Main thread only.
class MediaControls : public QObject {
    Q_OBJECT

public:
    static constexpr const char* serviceName = "org.mpris.MediaPlayer2.kavo";
    static constexpr const char* objectPath = "/org/mpris/MediaPlayer2";

    explicit MediaControls(ui::PlayerPresenter& presenter, QObject* parent = nullptr);
    ~MediaControls() override;

    // Whether the controls are on the bus (under serviceName, or a per-process name beside it
    // when another Kavo holds it).
    bool isPublished() const { return !m_busName.isEmpty(); }
    QString busName() const { return m_busName; }

    // The player interface's values.
    QString playbackStatus() const;
    QVariantMap metadata() const;
    double rate() const;
    void setRate(double rate);
    double volume() const;
    void setVolume(double volume);
    qint64 position() const;
    double minimumRate() const;
    double maximumRate() const;
    bool canZap() const;
    bool canPlay() const;
    bool canSeek() const;

    // Its commands; those that need a player do nothing without one.
    void play();
    void pause();
    void playPause();
    void stop();
    void zap(int step);
    // Where playback lands after a relative or an absolute seek, in microseconds; none when
    // nothing was sought.
    std::optional<qint64> seekBy(qint64 offset);
    std::optional<qint64> seekTo(const QDBusObjectPath& track, qint64 position);

signals:
    void raiseRequested();
    void quitRequested();

private:
    void followPlayer();
    // Announces the player values that changed since the last announcement.
    void announceChanges();
    QVariantMap playerValues() const;
    bool isLive() const;

    ui::PlayerPresenter& m_presenter;
    std::unique_ptr<QObject> m_object;
    QString m_busName;
    QVariantMap m_announced;
    QList<QMetaObject::Connection> m_playerConnections;
};

} // namespace kavo::desktop
