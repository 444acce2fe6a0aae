/*
 * Keeps an item's scene-graph node in step with one picture, making a texture only when the
 * picture's cacheKey differs from the one already shown.
 */
#include "PictureNode.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QSGImageNode>

namespace kavo::ui {

QSGNode* pictureNode(QQuickItem& item, QSGNode* node, const QImage& picture, qint64& shown,
                     QSGTexture::Filtering filtering) {
    auto* imageNode = static_cast<QSGImageNode*>(node);
    // With no picture, size or window, the node is deleted and null returned; shown goes back to 0
    // so a later node uploads its texture again.
    if (picture.isNull() || item.size().isEmpty() || !item.window()) {
        delete imageNode;
        shown = 0;
        return nullptr;
    }
    if (!imageNode) {
        imageNode = item.window()->createImageNode();
        // The node owns its texture, so setting a new one frees the old.
        imageNode->setOwnsTexture(true);
        shown = 0;
    }
    imageNode->setFiltering(filtering);
    if (shown != picture.cacheKey()) {
        imageNode->setTexture(item.window()->createTextureFromImage(picture));
        shown = picture.cacheKey();
    }
    imageNode->setRect(item.boundingRect());
    imageNode->setSourceRect(QRectF(QPointF(0, 0), picture.size()));
    return imageNode;
}

} // namespace kavo::ui
