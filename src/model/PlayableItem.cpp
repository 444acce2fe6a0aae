/*
 * Builds player requests, each with a fresh QUuid, and hashes them over every field, as operator==
 * compares them. Because the id is hashed, two requests for the same content never compare or hash
 * as one.
 */
#include "PlayableItem.h"

#include <QHashFunctions>

namespace kavo {

PlayableItem PlayableItem::make(QString title, QUrl url, ContentKind kind, qint64 contentID,
                                QUrl image) {
    // The order follows the fields; catchup keeps its default false.
    return {QUuid::createUuid(), std::move(title), std::move(url), kind,
            contentID,           std::move(image)};
}

PlayableItem PlayableItem::makeCatchup(QString title, QUrl url, qint64 channelID) {
    // A recording is counted under its channel, so the kind is live and the id is the channel's;
    // it carries no image.
    PlayableItem item = make(std::move(title), std::move(url), ContentKind::live, channelID);
    item.catchup = true;
    return item;
}

size_t qHash(const PlayableItem& item, size_t seed) {
    return qHashMulti(seed, item.id, item.title, item.url, rawValue(item.kind), item.contentID,
                      item.image, item.catchup);
}

} // namespace kavo
