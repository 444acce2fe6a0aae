#include "LogoItem.h"

#include <QPainter>
#include <QSvgRenderer>

namespace kavo::ui {
namespace {

QSvgRenderer& logoRenderer() {
    // Parsed once; the file is part of the module's resources and never changes.
    static QSvgRenderer renderer(QStringLiteral(":/qt/qml/Kavo/UI/Style/KavoLogo.svg"));
    return renderer;
}

} // namespace

LogoItem::LogoItem(QQuickItem* parent)
    : QQuickPaintedItem(parent) {
    setAntialiasing(true);
}

void LogoItem::paint(QPainter* painter) {
    QSvgRenderer& renderer = logoRenderer();
    const QSizeF natural = renderer.defaultSize();
    if (natural.isEmpty())
        return;
    // Fitted inside the item, centred, keeping the drawing's proportions.
    const QSizeF fitted = natural.scaled(size(), Qt::KeepAspectRatio);
    const QRectF target(QPointF((width() - fitted.width()) / 2, (height() - fitted.height()) / 2),
                        fitted);
    renderer.render(painter, target);
}

} // namespace kavo::ui
