#pragma once

#include "epg/ProgrammeGuide.h"
#include "library/LibraryViewModel.h"
#include "ui/PlayerPresenter.h"

#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QTest>
#include <functional>
#include <memory>

namespace kavo::test {

// Generous: a sanitizer build on a busy machine is slow; nothing waits on a timer.
constexpr int patience = 30'000;

inline bool waitUntil(const std::function<bool()>& condition, int timeoutMs = patience) {
    return QTest::qWaitFor(condition, timeoutMs);
}

// The application's player as the window shows it: a presenter over the library of a real
// kavo-panel (user and password "demo", the shared test media) and the player overlay in a
// window, so that presenting an item brings up the real player screen with its own controller.
// QML warnings are collected; a test fails on any.
class PlayerHarness {
public:
    PlayerHarness();
    ~PlayerHarness();

    // The run's panel, which the shared settings name as the built-in server.
    static void setPanelURL(const QUrl& url);

    QUrl address(const QString& path) const;
    // Presents a film of the panel ("/movie/demo/demo/100001.mp4" is 20 s long).
    bool presentFilm(qint64 movieID, const QString& title);
    // Waits until the player screen is up and its stream plays.
    bool waitForPlaying();

    QStringList qmlWarnings() const;

    std::unique_ptr<LibraryViewModel> library;
    // The window's screens read the guide of the library's server.
    std::unique_ptr<ProgrammeGuide> guide;
    ui::PlayerPresenter presenter;
    std::unique_ptr<QQmlApplicationEngine> engine;
    QQuickWindow* window = nullptr;
};

} // namespace kavo::test
