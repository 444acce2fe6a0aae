#pragma once

#include <QQuickItem>
#include <atomic>
#include <memory>

namespace kavo::player {

class VideoFrames;
struct VideoFrame;

// Draws the engine's pictures in turn on black, fitted without distortion. Works with every
// scene-graph backend, the software one included.
class VideoFrameView : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool cropToWide READ cropToWide WRITE setCropToWide NOTIFY cropToWideChanged)
    Q_PROPERTY(int framesDrawn READ framesDrawn NOTIFY framesDrawnChanged)

public:
    explicit VideoFrameView(QQuickItem* parent = nullptr);
    ~VideoFrameView() override;

    // Main thread. The view follows these frames from now on.
    void setFrames(std::shared_ptr<VideoFrames> frames);

    bool cropToWide() const { return m_cropToWide; }
    void setCropToWide(bool crop);
    // How many distinct pictures went into the scene graph.
    int framesDrawn() const { return m_framesDrawn; }

signals:
    void cropToWideChanged();
    void framesDrawnChanged();

protected:
    QSGNode* updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData* data) override;

private:
    void stopFollowing();
    // The picture's node under the black background: painted from the frame's bytes by the
    // software renderer, a texture for every other backend.
    void paintedPicture(QSGNode* background, const VideoFrame& frame, const QRectF& source,
                        const QRectF& target);
    void texturedPicture(QSGNode* background, const VideoFrame& frame, bool fresh,
                         const QRectF& source, const QRectF& target);

    std::shared_ptr<VideoFrames> m_frames;
    int m_frameListener = 0;
    std::atomic_bool m_updatePosted = false;
    bool m_cropToWide = false;
    // Written on the render thread while the main thread waits for the scene graph's sync.
    quint64 m_shownSerial = 0;
    int m_framesDrawn = 0;
};

} // namespace kavo::player
