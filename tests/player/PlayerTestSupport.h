#pragma once

#include "PanelProcess.h"
#include "player/HeadlessVideoContainer.h"
#include "player/VLCPlayerController.h"

#include <QTest>
#include <functional>
#include <memory>

namespace kavo::test {

// Stream addresses of the test panel (user and password "demo"): a film served as MP4, an
// episode served as Matroska, a live channel, and a film the catalogue does not have.
inline const QString filmPath = QStringLiteral("/movie/demo/demo/100001.mp4");
inline const QString episodePath = QStringLiteral("/series/demo/demo/1000001.mkv");
inline const QString livePath = QStringLiteral("/live/demo/demo/1001.m3u8");
inline const QString missingPath = QStringLiteral("/movie/demo/demo/99.mp4");
// The length of the panel's test film.
constexpr qint64 filmLengthMs = 20'000;

// Generous: a sanitizer build on a busy machine is slow, and nothing here waits on a timer.
constexpr int patience = 30'000;

// A panel that shares its generated media with every other test run of this build.
inline QStringList panelArguments() {
    return {QStringLiteral("--media-dir"), QStringLiteral(KAVO_TEST_MEDIA_DIR)};
}

inline bool waitUntil(const std::function<bool()>& condition, int timeoutMs = patience) {
    return QTest::qWaitFor(condition, timeoutMs);
}

// A real panel and a controller playing from it headless, as kavo-cli probe does.
class PlayingController {
public:
    PlayingController()
        : panel(panelArguments()) {
        controller->muteAudioOutput();
    }

    QUrl address(const QString& path) const {
        QUrl url = panel.url();
        url.setPath(path);
        return url;
    }

    // What the video surface does when it is created.
    void open(const QString& path, double resume = 0) {
        controller->attachPictureInPicture(&video);
        controller->setPendingResume(resume);
        controller->open(address(path));
    }

    bool waitForPlaying() {
        return waitUntil([this] { return controller->isPlaying() && !controller->isBuffering(); });
    }

    // Until the engine's clock reaches `ms`, so that tracks and time texts are published.
    bool waitForTime(qint64 ms) {
        return waitUntil([this, ms] {
            return controller->isPlaying() &&
                   controller->position() * double(filmLengthMs) >= double(ms);
        });
    }

    PanelProcess panel;
    player::HeadlessVideoContainer video;
    std::unique_ptr<player::VLCPlayerController> controller =
        std::make_unique<player::VLCPlayerController>();
};

} // namespace kavo::test
