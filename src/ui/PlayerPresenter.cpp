/*
 * Holds the item the player shows and decides what zapping and going back may do. Every
 * presentation ends in show(). show() records the live-channel history that goBack uses, drops the
 * attached player parts and emits itemChanged and zapChanged. presentChannel binds the zapper and
 * a countChanged connection to a list. present and presentCatchup go through showOutsideAList,
 * which unbinds both. dismiss and close clear the item.
 */
#include "PlayerPresenter.h"

#include "library/LibraryViewModel.h"

namespace kavo::ui {

PlayerPresenter::PlayerPresenter(QObject* parent)
    : QObject(parent) {}

QVariant PlayerPresenter::itemValue() const {
    // QML sees a null QVariant when nothing plays.
    return m_item ? QVariant::fromValue(*m_item) : QVariant();
}

void PlayerPresenter::setLibrary(LibraryViewModel* library) {
    if (m_library == library)
        return;
    m_library = library;
    emit libraryChanged();
    // canZap depends on the library, so zapChanged is emitted together with libraryChanged.
    emit zapChanged();
}

bool PlayerPresenter::canZap() const {
    return m_item && playsAsLive(*m_item) && m_library && m_zapper.canZap();
}

bool PlayerPresenter::canGoBack() const {
    return m_item && playsAsLive(*m_item) && m_channelBefore.has_value();
}

bool PlayerPresenter::present(const QString& title, const QUrl& url, ContentKind kind,
                              qint64 contentID, const QUrl& image) {
    if (url.isEmpty())
        return false;
    showOutsideAList(PlayableItem::make(title, url, kind, contentID, image));
    return true;
}

bool PlayerPresenter::presentChannel(CatalogListModel* list, int row) {
    // A missing list or library, or a row out of range, rejects the request without changing
    // anything.
    if (!list || !m_library || row < 0 || row >= list->rowCount())
        return false;
    const ZapTarget channel = channelAt(*list, row);
    const QUrl url = m_library->liveURL(channel.id);
    if (url.isEmpty())
        return false;
    // The zapper and the list connection are rebound only once the address is known, so a failed
    // request keeps zapping through the previous list.
    m_zapper.start(list, channel.id);
    QObject::disconnect(m_listConnection);
    // A change in the list's count can change whether another channel exists, so it makes QML read
    // canZap again.
    m_listConnection =
        connect(list, &CatalogListModel::countChanged, this, &PlayerPresenter::zapChanged);
    show(PlayableItem::make(channel.name, url, ContentKind::live, channel.id, channel.image));
    return true;
}

bool PlayerPresenter::zap(int step) {
    if (!canZap())
        return false;
    const auto target = m_zapper.target(step);
    // A target with no stream address answers false and leaves the current item playing.
    return target && presentChannelItem(*target);
}

bool PlayerPresenter::goBack() {
    if (!canGoBack())
        return false;
    const PlayableItem before = *m_channelBefore;
    // The zapper is moved to the earlier channel so that later zaps start there. show() then swaps
    // the two history entries. For example, with last A and before B, going back plays B and makes
    // A the one before, so a second goBack returns to A.
    m_zapper.landOn(before.contentID);
    show(PlayableItem::make(before.title, before.url, before.kind, before.contentID, before.image));
    return true;
}

bool PlayerPresenter::presentChannelItem(const ZapTarget& channel) {
    const QUrl url = m_library ? m_library->liveURL(channel.id) : QUrl();
    if (url.isEmpty())
        return false;
    m_zapper.landOn(channel.id);
    show(PlayableItem::make(channel.name, url, ContentKind::live, channel.id, channel.image));
    return true;
}

void PlayerPresenter::show(PlayableItem item) {
    // A recording from a channel's archive is no channel to go back to.
    if (playsAsLive(item)) {
        // Presenting the same channel again keeps the earlier history. With last A and before B,
        // reopening A still goes back to B.
        if (m_lastChannel && m_lastChannel->contentID != item.contentID)
            m_channelBefore = m_lastChannel;
        m_lastChannel = item;
    }
    // The parts attached for the previous item belong to its screen, so they are dropped before
    // the new item is set.
    forgetPlayer();
    m_item = std::move(item);
    emit itemChanged();
    emit zapChanged();
}

bool PlayerPresenter::presentCatchup(const QString& title, const QUrl& url, qint64 channelID) {
    if (url.isEmpty())
        return false;
    showOutsideAList(PlayableItem::makeCatchup(title, url, channelID));
    return true;
}

// Played from no list: there is nowhere to zap to from it.
void PlayerPresenter::showOutsideAList(PlayableItem item) {
    // The zapper gets no list, only the item's id, and the previous list's countChanged connection
    // is cut.
    m_zapper.start(nullptr, item.contentID);
    QObject::disconnect(m_listConnection);
    show(std::move(item));
}

void PlayerPresenter::dismiss() {
    if (!m_item)
        return;
    forgetPlayer();
    m_item.reset();
    emit itemChanged();
    emit zapChanged();
}

void PlayerPresenter::attachPlayer(QObject* controller, QObject* viewState, QObject* sound) {
    m_controller = qobject_cast<player::VLCPlayerController*>(controller);
    m_viewState = qobject_cast<player::PlayerViewState*>(viewState);
    m_sound = qobject_cast<player::PlayerSound*>(sound);
    emit playerChanged();
}

void PlayerPresenter::forgetPlayer() {
    // playerChanged is emitted only when something was attached.
    if (!m_controller && !m_viewState && !m_sound)
        return;
    m_controller = nullptr;
    m_viewState = nullptr;
    m_sound = nullptr;
    emit playerChanged();
}

void PlayerPresenter::close() {
    if (!m_item)
        return;
    // The controller must be stopped before dismiss runs, because dismiss forgets it.
    if (m_controller)
        m_controller->stop();
    dismiss();
}

} // namespace kavo::ui
