#pragma once

#include <QImage>
#include <QRectF>
#include <QSGRenderNode>

class QQuickWindow;

namespace kavo::player {

// Draws a video picture straight from the engine's bytes with the software scene graph's
// painter. An image node would first copy each picture into a pixmap of its own: a fresh
// 8 MB allocation and copy per full-HD frame on the thread that draws.
class PaintedFrameNode : public QSGRenderNode {
public:
    explicit PaintedFrameNode(QQuickWindow* window);

    // `picture` shares the frame's bytes; `source` is the part of it drawn into `target`.
    void setPicture(const QImage& picture, const QRectF& source, const QRectF& target);

    void render(const RenderState* state) override;
    StateFlags changedStates() const override;
    RenderingFlags flags() const override;
    QRectF rect() const override;

private:
    QQuickWindow* m_window;
    QImage m_picture;
    QRectF m_source;
    QRectF m_target;
};

} // namespace kavo::player
