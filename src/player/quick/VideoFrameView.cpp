#include "VideoFrameView.h"

#include "VideoGeometry.h"
#include "player/VideoFrames.h"

#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGRectangleNode>

namespace kavo::player {
namespace {

// The image shares the frame's bytes and keeps them alive until the texture is uploaded.
QImage imageOf(const VideoFrame& frame) {
    auto* bytes = new QByteArray(frame.pixels);
    return QImage(
        reinterpret_cast<const uchar*>(bytes->constData()), frame.size.width(), frame.size.height(),
        frame.bytesPerLine, QImage::Format_RGB32,
        [](void* shared) { delete static_cast<QByteArray*>(shared); }, bytes);
}

} // namespace

VideoFrameView::VideoFrameView(QQuickItem* parent)
    : QQuickItem(parent) {
    setFlag(ItemHasContents);
}

VideoFrameView::~VideoFrameView() {
    stopFollowing();
}

void VideoFrameView::stopFollowing() {
    if (m_frames && m_frameListener)
        m_frames->removeFrameListener(m_frameListener);
    m_frameListener = 0;
}

void VideoFrameView::setFrames(std::shared_ptr<VideoFrames> frames) {
    stopFollowing();
    m_frames = std::move(frames);
    if (m_frames) {
        // One pending update at a time, however fast the engine delivers.
        m_frameListener = m_frames->addFrameListener([this] {
            if (!m_updatePosted.exchange(true))
                QMetaObject::invokeMethod(
                    this,
                    [this] {
                        m_updatePosted = false;
                        update();
                    },
                    Qt::QueuedConnection);
        });
    }
    update();
}

void VideoFrameView::setCropToWide(bool crop) {
    if (crop == m_cropToWide)
        return;
    m_cropToWide = crop;
    emit cropToWideChanged();
    update();
}

QSGNode* VideoFrameView::updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData*) {
    auto* background = static_cast<QSGRectangleNode*>(oldNode);
    if (!background) {
        background = window()->createRectangleNode();
        background->setColor(Qt::black);
    }
    background->setRect(boundingRect());

    auto* picture = static_cast<QSGImageNode*>(background->firstChild());
    const VideoFrame frame = m_frames ? m_frames->latest() : VideoFrame();
    if (frame.isNull()) {
        delete picture;
        return background;
    }
    if (frame.serial != m_shownSerial || !picture) {
        QSGTexture* texture = window()->createTextureFromImage(imageOf(frame));
        // A node enters the tree with its texture: the software renderer draws it at once.
        if (!picture) {
            picture = window()->createImageNode();
            picture->setOwnsTexture(true);
            picture->setFiltering(QSGTexture::Linear);
            picture->setTexture(texture);
            background->appendChildNode(picture);
        } else {
            picture->setTexture(texture);
        }
        if (std::exchange(m_shownSerial, frame.serial) != frame.serial) {
            ++m_framesDrawn;
            QMetaObject::invokeMethod(this, &VideoFrameView::framesDrawnChanged,
                                      Qt::QueuedConnection);
        }
    }
    const QRectF source = visibleSource(frame.size, m_cropToWide);
    picture->setSourceRect(source);
    picture->setRect(fittedRect(source.size(), boundingRect()));
    return background;
}

} // namespace kavo::player
