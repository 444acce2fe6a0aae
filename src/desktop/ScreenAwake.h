#pragma once

#include "ui/PlayerPresenter.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <optional>

class QDBusPendingCallWatcher;

namespace kavo::desktop {

// Whether the screen must stay awake: while a stream plays, not while it opens, is paused or
// has failed, and not without a player.
bool wantsScreenAwake(bool hasPlayer, bool isPlaying, bool hasError);

// Keeps the screen from blanking while the player the presenter shows is playing: asks the
// desktop's screen saver (org.freedesktop.ScreenSaver, or else
// org.freedesktop.PowerManagement.Inhibit) to hold off, and lets it go on pause, on error and
// when the player closes. Calls are asynchronous; a hold granted after it stopped being wanted
// is let go at once. Without a session bus or either service it does nothing and says so once.
// Main thread only.
class ScreenAwake : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool held READ isHeld NOTIFY heldChanged)

public:
    explicit ScreenAwake(ui::PlayerPresenter& presenter, QObject* parent = nullptr);
    ~ScreenAwake() override;

    // A hold is granted and not yet let go.
    bool isHeld() const { return m_cookie.has_value(); }

signals:
    void heldChanged();

private:
    // A desktop service that grants holds: its bus name, object and interface.
    struct Service {
        QString name;
        QString path;
        QString interface;
    };
    static const Service& service(int index);

    void followPlayer();
    void update();
    void request(int serviceIndex);
    void granted(QDBusPendingCallWatcher* call, int serviceIndex);
    void letGo();

    ui::PlayerPresenter& m_presenter;
    QList<QMetaObject::Connection> m_playerConnections;
    bool m_wanted = false;
    bool m_requesting = false;
    int m_heldBy = -1;
    std::optional<uint> m_cookie;
    bool m_saidUnavailable = false;
};

} // namespace kavo::desktop
