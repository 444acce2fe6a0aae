#pragma once

#include "player/PiPWindowControl.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <memory>

class QQuickView;

namespace kavo::player {

class VLCPiPMediaController;
class VideoFrames;

// Picture in picture for desktops, which have none of their own: a small frameless window
// that stays on top, shows the same pictures as the player and drives the player through the
// picture-in-picture media controller with play/pause and ±10 s buttons. Main thread only.
class FloatingPiPWindow : public QObject, public PiPWindowControl {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the video surface for picture in picture")
    Q_PROPERTY(bool playing READ playing NOTIFY playbackChanged)
    Q_PROPERTY(double progress READ progress NOTIFY playbackChanged)

public:
    FloatingPiPWindow(std::shared_ptr<VLCPiPMediaController> mediaController,
                      std::shared_ptr<VideoFrames> frames);
    ~FloatingPiPWindow() override;

    void startPictureInPicture() override;
    void stopPictureInPicture() override;
    void invalidatePlaybackState() override;
    void setStateChangeHandler(StateHandler handler) override;

    bool playing() const { return m_playing; }
    double progress() const { return m_progress; }
    // The window while picture in picture runs or ran; null before the first start.
    QQuickView* view() const { return m_view.get(); }

    // The window's buttons.
    Q_INVOKABLE void togglePlayPause();
    Q_INVOKABLE void skip(double seconds);
    Q_INVOKABLE void close();

signals:
    void playbackChanged();

private:
    void createView();
    void setActive(bool active);

    std::shared_ptr<VLCPiPMediaController> m_mediaController;
    std::shared_ptr<VideoFrames> m_frames;
    std::unique_ptr<QQuickView> m_view;
    StateHandler m_stateHandler;
    bool m_active = false;
    bool m_playing = false;
    double m_progress = 0;
};

} // namespace kavo::player
