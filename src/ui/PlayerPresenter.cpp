#include "PlayerPresenter.h"

namespace kavo::ui {

PlayerPresenter::PlayerPresenter(QObject* parent)
    : QObject(parent) {}

QVariant PlayerPresenter::itemValue() const {
    return m_item ? QVariant::fromValue(*m_item) : QVariant();
}

bool PlayerPresenter::present(const QString& title, const QUrl& url, ContentKind kind,
                              qint64 contentID) {
    if (url.isEmpty())
        return false;
    m_item = PlayableItem::make(title, url, kind, contentID);
    emit itemChanged();
    return true;
}

bool PlayerPresenter::presentCatchup(const QString& title, const QUrl& url, qint64 channelID) {
    if (url.isEmpty())
        return false;
    m_item = PlayableItem::makeCatchup(title, url, channelID);
    emit itemChanged();
    return true;
}

void PlayerPresenter::dismiss() {
    if (!m_item)
        return;
    m_item.reset();
    emit itemChanged();
}

} // namespace kavo::ui
