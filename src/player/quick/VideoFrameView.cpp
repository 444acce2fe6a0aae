/*
 * Scene-graph item that shows the newest frame from a shared VideoFrames source. The listener
 * registered on the source posts at most one queued update to the main thread; updatePaintNode
 * then asks for the frame after the last shown serial, computes the crop and the fitted rectangle,
 * and places either a PaintedFrameNode (software backend) or a textured image node under a black
 * rectangle node. The node tree is one rectangle with at most one picture child.
 */
#include "VideoFrameView.h"

#include "FrameImage.h"
#include "PaintedFrameNode.h"
#include "VideoGeometry.h"
#include "player/VideoFrames.h"

#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGRectangleNode>
#include <QSGRendererInterface>

namespace kavo::player {
VideoFrameView::VideoFrameView(QQuickItem* parent)
    : QQuickItem(parent) {
    setFlag(ItemHasContents);
}

VideoFrameView::~VideoFrameView() {
    stopFollowing();
}

void VideoFrameView::stopFollowing() {
    // An id of 0 means no listener is registered; resetting it keeps the destructor from removing
    // the same listener twice.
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
            // exchange returns the old flag, so only the call that flips it to true posts; the
            // flag is cleared on the main thread just before update(), so a frame arriving after
            // that posts again.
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
    // Redraw at once so that a null source clears the picture.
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
    // oldNode is either null or the rectangle node this method returned on an earlier pass.
    auto* background = static_cast<QSGRectangleNode*>(oldNode);
    if (!background) {
        background = window()->createRectangleNode();
        background->setColor(Qt::black);
    }
    background->setRect(boundingRect());

    const VideoFrame frame = m_frames ? m_frames->frameAfter(m_shownSerial) : VideoFrame();
    if (frame.isNull()) {
        // Without a frame the picture child is dropped and only the black background remains.
        delete background->firstChild();
        return background;
    }
    const QRectF source = visibleSource(frame.size, m_cropToWide);
    const QRectF target = fittedRect(source.size(), boundingRect());
    // frameAfter can return the frame already shown, for instance when only the item's size
    // changed; then no new texture is made and nothing is counted.
    const bool fresh = frame.serial != m_shownSerial;
    // Painting on the processor, pictures are best converted as they are drawn; a texture is
    // uploaded from RGB made on the engine's thread.
    const bool painted =
        window()->rendererInterface()->graphicsApi() == QSGRendererInterface::Software;
    // Tells the source which layout to deliver next, so a backend switch takes effect from the
    // following frame.
    m_frames->setPlanarWanted(painted);
    if (painted) {
        paintedPicture(background, frame, source, target);
    } else if (frame.layout == VideoFrame::Layout::rgb32) {
        texturedPicture(background, frame, fresh, source, target);
    } else {
        // Delivered while a painted view was asked for; the next picture comes in RGB.
        return background;
    }
    if (fresh) {
        m_shownSerial = frame.serial;
        ++m_framesDrawn;
        QMetaObject::invokeMethod(this, &VideoFrameView::framesDrawnChanged, Qt::QueuedConnection);
        // Two pictures came within one frame of the window: the newer one is drawn next.
        if (frame.serial < m_frames->framesDelivered())
            QMetaObject::invokeMethod(this, &QQuickItem::update, Qt::QueuedConnection);
    }
    return background;
}

void VideoFrameView::paintedPicture(QSGNode* background, const VideoFrame& frame,
                                    const QRectF& source, const QRectF& target) {
    auto* picture = static_cast<PaintedFrameNode*>(background->firstChild());
    if (!picture) {
        picture = new PaintedFrameNode(window());
        background->appendChildNode(picture);
    }
    picture->setPicture(frame, source, target);
}

void VideoFrameView::texturedPicture(QSGNode* background, const VideoFrame& frame, bool fresh,
                                     const QRectF& source, const QRectF& target) {
    auto* picture = static_cast<QSGImageNode*>(background->firstChild());
    if (fresh || !picture) {
        // Only a fresh frame or a missing node costs a texture upload; a redraw of the same frame
        // reuses the existing texture.
        QSGTexture* texture = window()->createTextureFromImage(sharedImage(frame));
        if (!picture) {
            picture = window()->createImageNode();
            picture->setOwnsTexture(true);
            picture->setFiltering(QSGTexture::Linear);
            picture->setTexture(texture);
            background->appendChildNode(picture);
        } else {
            picture->setTexture(texture);
        }
    }
    // Set on every pass, because the crop and the item's size can change without a new frame.
    picture->setSourceRect(source);
    picture->setRect(target);
}

} // namespace kavo::player
