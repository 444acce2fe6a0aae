/*
 * Drives a one-shot capture. The constructor arms a 90-second give-up timer that exits with status
 * 3 and watches the window's QML shownScreenChanged signal through a string-based connection. Each
 * check that finds the window ready restarts the settle timer. take then grabs the window, writes
 * a PNG and exits with 0, or with 2 when grabbing or writing fails.
 */
#include "Screenshot.h"

#include "RootState.h"

#include <QGuiApplication>
#include <QImage>
#include <QQuickWindow>
#include <cstdio>

namespace kavo::app {

Screenshot::Screenshot(QQuickWindow& window, QString file, int settleMs, QObject* parent)
    : QObject(parent)
    , m_window(&window)
    , m_file(std::move(file)) {
    m_settle.setSingleShot(true);
    m_settle.setInterval(settleMs);
    connect(&m_settle, &QTimer::timeout, this, &Screenshot::take);
    m_giveUp.setSingleShot(true);
    m_giveUp.setInterval(giveUpAfterMs);
    connect(&m_giveUp, &QTimer::timeout, this, [] {
        std::fprintf(stderr, "kavo: the window did not get past the splash screen\n");
        QGuiApplication::exit(3);
    });
    m_giveUp.start();
    connect(&window, SIGNAL(shownScreenChanged()), this, SLOT(check()));
    check();
}

void Screenshot::check() {
    if (!m_window)
        return;
    const int shown = m_window->property("shownScreen").toInt();
    // Ready means any screen but the splash, or the splash while the player is playing.
    const bool ready = shown != RootState::Splash || m_window->property("playing").toBool();
    // Each new screen waits its own settling time: the splash may give way to the tabs.
    if (ready)
        m_settle.start();
}

void Screenshot::take() {
    if (!m_window)
        return;
    const QImage image = m_window->grabWindow();
    if (image.isNull() || !image.save(m_file, "PNG")) {
        std::fprintf(stderr, "kavo: could not write %s\n", qPrintable(m_file));
        QGuiApplication::exit(2);
        return;
    }
    QGuiApplication::exit(0);
}

} // namespace kavo::app
