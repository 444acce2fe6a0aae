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
    // A past programme of a live channel played from the channel's archive: a recording with
    // a beginning and an end, counted as a play of the channel (kind live, its id).
    Q_PROPERTY(bool catchup MEMBER catchup)

public:
    QUuid id;
    QString title;
    QUrl url;
    ContentKind kind = ContentKind::live;
    qint64 contentID = 0;
    QUrl image;
    bool catchup = false;

    // A new request with a fresh id.
    static PlayableItem make(QString title, QUrl url, ContentKind kind, qint64 contentID,
                             QUrl image = {});
    // A new request for a past programme of the live channel `channelID`.
    static PlayableItem makeCatchup(QString title, QUrl url, qint64 channelID);

    friend bool operator==(const PlayableItem&, const PlayableItem&) = default;
};

// Over all its fields, the kind by its raw text.
size_t qHash(const PlayableItem& item, size_t seed = 0);

// The live channel's controls (no timeline, skip or speed): a channel as it airs. A recording
// from its archive plays as a film does.
constexpr bool playsAsLive(const PlayableItem& item) {
    return item.kind == ContentKind::live && !item.catchup;
}

// Whether the player starts from the stored position and saves the reached one: films and
// series only. A channel's recording is not resumed: its programme is not a film of the
// catalogue, and its archive moves on.
constexpr bool keepsResume(const PlayableItem& item) {
    return item.kind != ContentKind::live && !item.catchup;
}

} // namespace kavo
