#include "PaintedFrameNode.h"

#include <QPainter>
#include <QQuickWindow>
#include <QSGRendererInterface>

namespace kavo::player {

PaintedFrameNode::PaintedFrameNode(QQuickWindow* window)
    : m_window(window) {}

void PaintedFrameNode::setPicture(const QImage& picture, const QRectF& source,
                                  const QRectF& target) {
    m_picture = picture;
    m_source = source;
    m_target = target;
    markDirty(DirtyMaterial);
}

void PaintedFrameNode::render(const RenderState* state) {
    auto* painter = static_cast<QPainter*>(m_window->rendererInterface()->getResource(
        m_window, QSGRendererInterface::PainterResource));
    if (!painter || m_picture.isNull())
        return;
    // The clip goes first: setting it afterwards would apply the node's transform to it.
    if (const QRegion* clip = state->clipRegion(); clip && !clip->isEmpty())
        painter->setClipRegion(*clip, Qt::ReplaceClip);
    painter->setTransform(matrix()->toTransform());
    painter->setOpacity(inheritedOpacity());
    // At one to one the picture is copied row by row; scaled, it is filtered.
    const bool scaled = m_target.size() != m_source.size();
    painter->setRenderHint(QPainter::SmoothPixmapTransform, scaled);
    painter->drawImage(m_target, m_picture, m_source);
}

QSGRenderNode::StateFlags PaintedFrameNode::changedStates() const {
    return {};
}

QSGRenderNode::RenderingFlags PaintedFrameNode::flags() const {
    // Fading in or out, what lies below shows through.
    return inheritedOpacity() >= 1 ? BoundedRectRendering | OpaqueRendering
                                   : RenderingFlags(BoundedRectRendering);
}

QRectF PaintedFrameNode::rect() const {
    return m_target;
}

} // namespace kavo::player
