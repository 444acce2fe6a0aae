/*
 * Reads the application palette at construction and again whenever the application reports a
 * palette change. darkChanged is emitted only when the answer flips.
 */
#include "SystemColorScheme.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPalette>

namespace kavo::ui {

SystemColorScheme::SystemColorScheme(QObject* parent)
    : QObject(parent) {
    read();
    // Filtering the application object's events is what catches ApplicationPaletteChange; without
    // it, dark would keep its first value.
    qGuiApp->installEventFilter(this);
}

bool SystemColorScheme::eventFilter(QObject* watched, QEvent* event) {
    if (watched == qGuiApp && event->type() == QEvent::ApplicationPaletteChange)
        read();
    return QObject::eventFilter(watched, event);
}

void SystemColorScheme::read() {
    // Dark when the text is lighter than the window behind it.
    const QPalette palette = QGuiApplication::palette();
    const bool dark = palette.color(QPalette::WindowText).lightnessF() >
                      palette.color(QPalette::Window).lightnessF();
    if (dark == m_dark)
        return;
    m_dark = dark;
    emit darkChanged();
}

} // namespace kavo::ui
