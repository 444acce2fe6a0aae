#include "PaintedFrameNode.h"

#include "FrameImage.h"

#include <QPainter>
#include <QQuickWindow>
#include <QSGRendererInterface>

namespace kavo::player {
namespace {

bool takesOpaqueRgb(QImage::Format format) {
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
           format == QImage::Format_ARGB32_Premultiplied;
}

} // namespace

PaintedFrameNode::PaintedFrameNode(QQuickWindow* window)
    : m_window(window) {}

void PaintedFrameNode::setPicture(const VideoFrame& frame, const QRectF& source,
                                  const QRectF& target) {
    m_frame = frame;
    m_source = source;
    m_target = target;
    markDirty(DirtyMaterial);
}

// Converts `source` of the planar frame as `size` pixels into m_converted, once per frame.
bool PaintedFrameNode::convert(QRect source, QSize size) {
    if (m_convertedSerial == m_frame.serial && m_convertedSource == source &&
        m_converted.size() == size)
        return true;
    const QSize roomy(PlanarPainter::roomyWidth(size.width()), size.height() + 1);
    if (m_roomy.width() < roomy.width() || m_roomy.height() < roomy.height())
        m_roomy = QImage(roomy, QImage::Format_RGB32);
    // A view of the rows, sharing the roomy image's bytes.
    m_converted = QImage(m_roomy.bits(), size.width(), size.height(), m_roomy.bytesPerLine(),
                         QImage::Format_RGB32);
    if (m_roomy.isNull() || !m_planar.paint(m_frame, source, m_converted.bits(),
                                            int(m_converted.bytesPerLine()), size)) {
        m_convertedSerial = 0;
        return false;
    }
    m_convertedSerial = m_frame.serial;
    m_convertedSource = source;
    return true;
}

// Straight into the window's pixels when the window is an image that takes them, the
// picture is not faded, all of it is to be drawn and its rows are written exactly.
bool PaintedFrameNode::convertIntoWindow(QPainter& painter, const QRegion* clip, QRect area) {
    QPaintDevice* device = painter.device();
    if (inheritedOpacity() < 1 || !device || device->devType() != QInternal::Image ||
        !PlanarPainter::writesExactly(area.width()))
        return false;
    auto* window = static_cast<QImage*>(device);
    if (!takesOpaqueRgb(window->format()) || !window->rect().contains(area))
        return false;
    if (clip && !clip->isEmpty() && !QRegion(area).subtracted(*clip).isEmpty())
        return false;
    uchar* first = window->bits() + qsizetype(area.top()) * window->bytesPerLine() +
                   qsizetype(area.left()) * 4;
    return m_planar.paint(m_frame, PlanarPainter::cuttable(m_source, m_frame.size), first,
                          int(window->bytesPerLine()), area.size());
}

void PaintedFrameNode::drawPlanar(QPainter& painter, const QRegion* clip) {
    const QTransform transform = matrix()->toTransform();
    const bool upright = transform.type() <= QTransform::TxScale;
    // Rounded to whole pixels: the edges move by less than one.
    const QRect area = upright ? transform.mapRect(m_target).toRect() : QRect();
    if (!area.isEmpty() && convertIntoWindow(painter, clip, area))
        return;
    const QRect source = PlanarPainter::cuttable(m_source, m_frame.size);
    if (!convert(source, area.isEmpty() ? source.size() : area.size()))
        return;
    // The clip goes first: setting it afterwards would apply the node's transform to it.
    if (clip && !clip->isEmpty())
        painter.setClipRegion(*clip, Qt::ReplaceClip);
    painter.setOpacity(inheritedOpacity());
    if (!area.isEmpty()) {
        // Converted at the size drawn, in the window's pixels: copied row by row.
        painter.resetTransform();
        painter.drawImage(area.topLeft(), m_converted);
        return;
    }
    painter.setTransform(transform);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(m_target, m_converted, m_source.translated(-source.topLeft()));
}

void PaintedFrameNode::drawRgb(QPainter& painter, const QRegion* clip) {
    if (clip && !clip->isEmpty())
        painter.setClipRegion(*clip, Qt::ReplaceClip);
    painter.setTransform(matrix()->toTransform());
    painter.setOpacity(inheritedOpacity());
    // At one to one the picture is copied row by row; scaled, it is filtered.
    const bool scaled = m_target.size() != m_source.size();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, scaled);
    painter.drawImage(m_target, sharedImage(m_frame), m_source);
}

void PaintedFrameNode::render(const RenderState* state) {
    auto* painter = static_cast<QPainter*>(m_window->rendererInterface()->getResource(
        m_window, QSGRendererInterface::PainterResource));
    if (!painter || m_frame.isNull())
        return;
    if (m_frame.layout == VideoFrame::Layout::yuv420)
        drawPlanar(*painter, state->clipRegion());
    else
        drawRgb(*painter, state->clipRegion());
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
