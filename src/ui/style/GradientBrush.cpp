#include "GradientBrush.h"

#include <QColor>

namespace kavo::ui {

QLinearGradient gradientOver(const QRectF& rect, const QVariantList& colors,
                             GradientDirection direction, bool mirrored) {
    QLinearGradient gradient;
    if (direction == GradientDirection::vertical) {
        gradient = QLinearGradient(rect.topLeft(), rect.bottomLeft());
    } else if (mirrored) {
        gradient = QLinearGradient(rect.topRight(), rect.bottomLeft());
    } else {
        gradient = QLinearGradient(rect.topLeft(), rect.bottomRight());
    }
    const qsizetype count = colors.size();
    for (qsizetype i = 0; i < count; ++i)
        gradient.setColorAt(count == 1 ? 0.0 : double(i) / double(count - 1),
                            colors[i].value<QColor>());
    return gradient;
}

} // namespace kavo::ui
