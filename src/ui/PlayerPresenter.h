#pragma once

#include "model/PlayableItem.h"

#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace kavo::ui {

// What the player shows: the screens ask it to play something, the window presents the player
// over everything while it holds an item, and closing the player clears it. One per tab view,
// handed to the screens that play.
class PlayerPresenter : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // The playableItem being played, or null.
    Q_PROPERTY(QVariant item READ itemValue NOTIFY itemChanged)
    Q_PROPERTY(bool presenting READ isPresenting NOTIFY itemChanged)

public:
    explicit PlayerPresenter(QObject* parent = nullptr);

    const std::optional<PlayableItem>& item() const { return m_item; }
    QVariant itemValue() const;
    bool isPresenting() const { return m_item.has_value(); }

    // Presents a new request for the content; every call is a new presentation. An empty
    // address presents nothing and answers false.
    Q_INVOKABLE bool present(const QString& title, const QUrl& url, kavo::ContentKind kind,
                             qint64 contentID);
    // Presents a past programme of the live channel `channelID` from its archive at `url`.
    Q_INVOKABLE bool presentCatchup(const QString& title, const QUrl& url, qint64 channelID);
    Q_INVOKABLE void dismiss();

signals:
    void itemChanged();

private:
    std::optional<PlayableItem> m_item;
};

} // namespace kavo::ui
