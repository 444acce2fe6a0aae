#pragma once

#include "player/PlanarPainter.h"
#include "player/VideoFrame.h"

#include <QImage>
#include <QRectF>
#include <QSGRenderNode>

class QQuickWindow;

namespace kavo::player {

// Draws a video picture straight from the engine's bytes with the software scene graph's
// painter. An image node would first copy each picture into a pixmap of its own: a fresh
// 8 MB allocation and copy per full-HD frame on the thread that draws. A planar picture is
// converted straight into the window where nothing covers or clips it, and otherwise once
// into an image of its own that is then drawn.
class PaintedFrameNode : public QSGRenderNode {
public:
    explicit PaintedFrameNode(QQuickWindow* window);

    // `frame`'s bytes are shared; `source` is the part of it drawn into `target`.
    void setPicture(const VideoFrame& frame, const QRectF& source, const QRectF& target);

    void render(const RenderState* state) override;
    StateFlags changedStates() const override;
    RenderingFlags flags() const override;
    QRectF rect() const override;

private:
    bool convertIntoWindow(QPainter& painter, const QRegion* clip, QRect area);
    bool convert(QRect source, QSize size);
    void drawPlanar(QPainter& painter, const QRegion* clip);
    void drawRgb(QPainter& painter, const QRegion* clip);

    QQuickWindow* m_window;
    VideoFrame m_frame;
    QRectF m_source;
    QRectF m_target;
    PlanarPainter m_planar;
    // A planar picture converted for the drawings the window cannot take directly: the part
    // drawn, at the size it is drawn when it is not turned, in rows with room to spare.
    QImage m_roomy;
    QImage m_converted;
    quint64 m_convertedSerial = 0;
    QRect m_convertedSource;
};

} // namespace kavo::player
