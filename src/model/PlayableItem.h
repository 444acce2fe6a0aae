#pragma once

#include "ContentKind.h"

#include <QObject>
#include <QString>
#include <QUrl>
#include <QUuid>

namespace kavo {

// What the player is asked to play. Every request gets a fresh id, so choosing the same
// content twice presents a new player.
struct PlayableItem {
    Q_GADGET
    Q_PROPERTY(QUuid id MEMBER id)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QUrl url MEMBER url)
    Q_PROPERTY(kavo::ContentKind kind MEMBER kind)
    // The id under which plays are counted and the resume position is kept: for an episode,
    // its series'.
    Q_PROPERTY(qint64 contentID MEMBER contentID)
    // The item's picture (a channel's logo, a poster), when it has one.
    Q_PROPERTY(QUrl image MEMBER image)

public:
    QUuid id;
    QString title;
    QUrl url;
    ContentKind kind = ContentKind::live;
    qint64 contentID = 0;
    QUrl image;

    // A new request with a fresh id.
    static PlayableItem make(QString title, QUrl url, ContentKind kind, qint64 contentID,
                             QUrl image = {});

    friend bool operator==(const PlayableItem&, const PlayableItem&) = default;
};

// Over all six fields, the kind by its raw text.
size_t qHash(const PlayableItem& item, size_t seed = 0);

} // namespace kavo
