#pragma once

#include <QImage>
#include <QSGTexture>

class QQuickItem;
class QSGNode;

namespace kavo::ui {

// The node of an item that shows `picture` over the whole of itself: `node` as the item had
// it (an image node, made here when null), or null when there is no picture. `shown` keeps
// which picture the node has, so that a texture is made only for another picture.
QSGNode* pictureNode(QQuickItem& item, QSGNode* node, const QImage& picture, qint64& shown,
                     QSGTexture::Filtering filtering);

} // namespace kavo::ui
