#pragma once

#include "library/LibraryViewModel.h"
#include "model/PlayableItem.h"
#include "player/PlayerSound.h"
#include "player/PlayerViewState.h"
#include "player/VLCPlayerController.h"
#include "state/ChannelZapper.h"

#include <QObject>
#include <QPointer>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace kavo::ui {

// What the player shows: the screens ask it to play something, the window presents the player
// over everything while it holds an item, and closing the player clears it. One per tab view,
// handed to the screens that play.
//
// A channel played from a list can be zapped: the next or previous channel of that list, as
// the list shows it at the time, or back to the channel watched before. Each zap is a new
// presentation, so it counts a play as opening the channel does.
class PlayerPresenter : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // The playableItem being played, or null.
    Q_PROPERTY(QVariant item READ itemValue NOTIFY itemChanged)
    Q_PROPERTY(bool presenting READ isPresenting NOTIFY itemChanged)
    // Where zapped channels' stream addresses come from.
    Q_PROPERTY(kavo::LibraryViewModel* library READ library WRITE setLibrary NOTIFY libraryChanged)
    // A live channel plays from a list with another channel in it.
    Q_PROPERTY(bool canZap READ canZap NOTIFY zapChanged)
    // There is a channel watched before the one playing.
    Q_PROPERTY(bool canGoBack READ canGoBack NOTIFY zapChanged)

public:
    explicit PlayerPresenter(QObject* parent = nullptr);

    const std::optional<PlayableItem>& item() const { return m_item; }
    QVariant itemValue() const;
    bool isPresenting() const { return m_item.has_value(); }
    LibraryViewModel* library() const { return m_library; }
    void setLibrary(LibraryViewModel* library);
    bool canZap() const;
    bool canGoBack() const;

    // Presents a new request for the content; every call is a new presentation. An empty
    // address presents nothing and answers false.
    Q_INVOKABLE bool present(const QString& title, const QUrl& url, kavo::ContentKind kind,
                             qint64 contentID, const QUrl& image = {});
    // Presents a past programme of the live channel `channelID` from its archive at `url`.
    Q_INVOKABLE bool presentCatchup(const QString& title, const QUrl& url, qint64 channelID);
    // Plays the channel at `row` of `list`; zaps then go through that list.
    Q_INVOKABLE bool presentChannel(kavo::CatalogListModel* list, int row);
    // The next (1) or previous (-1) channel of the list the channel playing came from.
    Q_INVOKABLE bool zap(int step);
    // Back to the channel watched before this one; again, and it is the other way round.
    Q_INVOKABLE bool goBack();
    Q_INVOKABLE void dismiss();

    // The player screen showing the item hands over its parts once it is up (for the desktop's
    // media controls); they are forgotten when the item goes.
    Q_INVOKABLE void attachPlayer(QObject* controller, QObject* viewState, QObject* sound);
    player::VLCPlayerController* controller() const { return m_controller; }
    player::PlayerViewState* viewState() const { return m_viewState; }
    player::PlayerSound* sound() const { return m_sound; }
    // Closes the player as its close button does: the controller stops, then the screen goes
    // (saving where a film or episode got to).
    Q_INVOKABLE void close();

signals:
    void itemChanged();
    void libraryChanged();
    void zapChanged();
    void playerChanged();

private:
    bool presentChannelItem(const ZapTarget& channel);
    void show(PlayableItem item);
    void showOutsideAList(PlayableItem item);
    void forgetPlayer();

    std::optional<PlayableItem> m_item;
    QPointer<LibraryViewModel> m_library;
    ChannelZapper m_zapper;
    QMetaObject::Connection m_listConnection;
    // The live channel shown last, and the one shown before it.
    std::optional<PlayableItem> m_lastChannel;
    std::optional<PlayableItem> m_channelBefore;
    QPointer<player::VLCPlayerController> m_controller;
    QPointer<player::PlayerViewState> m_viewState;
    QPointer<player::PlayerSound> m_sound;
};

} // namespace kavo::ui
