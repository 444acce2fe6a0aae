/*
 * Waits for the window's shownScreen to become Main, then hooks the next frameSwapped to print a
 * marker and exit with status 0.
 */
#include "StartupProbe.h"

#include "RootState.h"

#include <QGuiApplication>
#include <QQuickWindow>
#include <cstdio>

namespace kavo::app {

bool StartupProbe::isRequested() {
    return qEnvironmentVariableIntValue("KAVO_PROBE_STARTUP") == 1;
}

StartupProbe::StartupProbe(QQuickWindow& window, QObject* parent)
    : QObject(parent)
    , m_window(&window) {
    connect(&window, SIGNAL(shownScreenChanged()), this, SLOT(screenChanged()));
    screenChanged();
}

void StartupProbe::screenChanged() {
    // A set m_frames keeps a repeated Main notice from connecting a second time.
    if (!m_window || m_frames || m_window->property("shownScreen").toInt() != RootState::Main)
        return;
    // The tabs exist now; the next frame drawn is their first.
    m_frames = connect(m_window, &QQuickWindow::frameSwapped, this, [] {
        std::printf("tabs-first-frame\n");
        std::fflush(stdout);
        QGuiApplication::exit(0);
    });
    // Requests a frame so that one is drawn even if nothing else changes.
    m_window->update();
}

} // namespace kavo::app
