/*
 * Stores the window's size and maximised flag in the preferences and reads them back with bounds
 * checks.
 */
#include "WindowMemory.h"

#include "model/Preferences.h"

#include <QQuickWindow>

namespace kavo::app {
namespace {

const QString sizeKey = QStringLiteral("pel.window.size");
const QString maximizedKey = QStringLiteral("pel.window.maximized");

} // namespace

WindowMemory WindowMemory::load() {
    const auto preferences = openPreferences();
    WindowMemory memory;
    // A missing or unreadable value gives an invalid QSize, which fails the bounds and leaves the
    // default 1280×800.
    const QSize stored = preferences->value(sizeKey).toSize();
    // Anything smaller than the window allows, or absurdly large, is not a size to restore.
    if (stored.width() >= 380 && stored.height() >= 560 && stored.width() <= 16384 &&
        stored.height() <= 16384)
        memory.size = stored;
    memory.maximized = preferences->value(maximizedKey, false).toBool();
    return memory;
}

void WindowMemory::save(const QQuickWindow& window) {
    const auto preferences = openPreferences();
    // Full screen or minimised stores maximised as false; only a plain window overwrites the
    // stored size.
    const bool maximized = window.visibility() == QWindow::Maximized;
    if (window.visibility() == QWindow::Windowed)
        preferences->setValue(sizeKey, window.size());
    preferences->setValue(maximizedKey, maximized);
}

} // namespace kavo::app
