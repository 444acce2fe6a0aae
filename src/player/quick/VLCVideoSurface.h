#pragma once

#include "VideoFrameView.h"
#include "player/VLCPlayerController.h"
#include "player/VideoContainer.h"

#include <QPointer>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

namespace kavo::player {

// The player screen's video: on creation it becomes the controller's picture-in-picture
// container, hands over the resume fraction and opens the address. Later changes of its
// properties are ignored, as a new stream means a new screen.
// The base is named in full: Qt 6.4's type registrar does not find a base class of a class
// with two bases by its short name, and the QML tools would not know this is an item.
class VLCVideoSurface : public kavo::player::VideoFrameView, public VideoContainer {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(kavo::player::VideoContainer)
    Q_PROPERTY(kavo::player::VLCPlayerController* controller READ controller WRITE setController
                   NOTIFY controllerChanged)
    Q_PROPERTY(QUrl url READ url WRITE setUrl NOTIFY urlChanged)
    Q_PROPERTY(double resume READ resume WRITE setResume NOTIFY resumeChanged)

public:
    explicit VLCVideoSurface(QQuickItem* parent = nullptr);

    VLCPlayerController* controller() const { return m_controller; }
    void setController(VLCPlayerController* controller);
    QUrl url() const { return m_url; }
    void setUrl(const QUrl& url);
    double resume() const { return m_resume; }
    void setResume(double resume);

    void showFrames(std::shared_ptr<VideoFrames> frames) override;
    QSizeF bounds() const override { return size(); }
    std::shared_ptr<PiPWindowControl>
    makeWindowControl(std::shared_ptr<VLCPiPMediaController> mediaController,
                      std::shared_ptr<VideoFrames> frames) override;

signals:
    void controllerChanged();
    void urlChanged();
    void resumeChanged();

protected:
    void componentComplete() override;

private:
    void startPlayback();

    QPointer<VLCPlayerController> m_controller;
    QUrl m_url;
    double m_resume = 0;
    bool m_started = false;
};

} // namespace kavo::player
