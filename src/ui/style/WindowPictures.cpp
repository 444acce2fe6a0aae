/*
 * Keeps, for each window, up to 32 images in most-recently-used order, plus one shared 125 ms
 * clock for spinners. of finds or makes the window's direct child. picture serves an image from
 * the list or draws it. spinnerStarted and spinnerStopped count turning spinners, so the clock
 * runs only while the count is above zero.
 */
#include "WindowPictures.h"

#include <QQuickWindow>
#include <algorithm>

namespace kavo::ui {

WindowPictures::WindowPictures(QObject* parent)
    : QObject(parent) {
    m_spinnerClock.setInterval(125);
    connect(&m_spinnerClock, &QTimer::timeout, this, &WindowPictures::spinnerStepped);
}

void WindowPictures::spinnerStarted() {
    if (m_spinners++ == 0)
        m_spinnerClock.start();
}

void WindowPictures::spinnerStopped() {
    // The guard keeps a stop without a matching start from taking the count below zero.
    if (m_spinners > 0 && --m_spinners == 0)
        m_spinnerClock.stop();
}

WindowPictures& WindowPictures::of(QQuickWindow& window) {
    if (auto* pictures = window.findChild<WindowPictures*>(QString(), Qt::FindDirectChildrenOnly))
        return *pictures;
    return *new WindowPictures(&window);
}

QImage WindowPictures::picture(const QString& key, const std::function<QImage()>& draw) {
    // A grid's cells share one size: a few sizes and colours are on screen at once.
    constexpr size_t kept = 32;
    const auto found = std::find_if(m_recent.begin(), m_recent.end(),
                                    [&](const auto& entry) { return entry.first == key; });
    if (found != m_recent.end()) {
        // Rotating moves the hit to the front and keeps the others in order, so the back holds the
        // least recently used. With 32 kept, a 33rd new key drops that one.
        std::rotate(m_recent.begin(), found, found + 1);
        return m_recent.front().second;
    }
    QImage drawn = draw();
    m_recent.insert(m_recent.begin(), {key, drawn});
    if (m_recent.size() > kept)
        m_recent.pop_back();
    return drawn;
}

} // namespace kavo::ui
