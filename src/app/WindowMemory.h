#pragma once

#include <QSize>

class QQuickWindow;

namespace kavo::app {

// The window's size and whether it was maximised, kept in the preferences between runs.
struct WindowMemory {
    static constexpr QSize defaultSize{1280, 800};

    QSize size = defaultSize;
    bool maximized = false;

    // What the last run left; the default size when nothing usable was stored.
    static WindowMemory load();
    // As the window stands now; a maximised or full-screen window keeps its last normal size.
    static void save(const QQuickWindow& window);
};

} // namespace kavo::app
