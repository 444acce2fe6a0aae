/*
 * Paints a soft shadow in three stages. It draws the rounded shape into a one-byte coverage mask,
 * blurs the mask with three box blurs along rows and then columns, and uses the mask as the alpha
 * of a fill in the shadow's colour. A change to any property redraws the whole shadow on the next
 * paint.
 */
#include "SoftShadow.h"

#include <QPainter>
#include <QPainterPath>
#include <vector>

namespace kavo::ui {
namespace {

// One box blur of `radius` along rows (or columns, through `stride` and `step`).
void boxBlur(uchar* pixels, int count, int length, int stride, int step, int radius) {
    // The line is copied first because results are written back into the same pixels the running
    // sum still reads.
    std::vector<int> line(static_cast<size_t>(length));
    const int window = 2 * radius + 1;
    for (int n = 0; n < count; ++n) {
        uchar* start = pixels + n * stride;
        for (int i = 0; i < length; ++i)
            line[size_t(i)] = start[i * step];
        // A running sum over the window that counts pixels past either end as copies of the edge
        // pixel. Each step adds the pixel entering on the right and drops the one leaving on the
        // left.
        int sum = 0;
        for (int i = -radius; i <= radius; ++i)
            sum += line[size_t(std::clamp(i, 0, length - 1))];
        for (int i = 0; i < length; ++i) {
            start[i * step] = uchar(sum / window);
            sum += line[size_t(std::min(i + radius + 1, length - 1))];
            sum -= line[size_t(std::max(i - radius, 0))];
        }
    }
}

} // namespace

QImage shadowCoverage(QSize size, qreal radius, qreal blur) {
    QImage image(size, QImage::Format_Alpha8);
    image.fill(0);
    if (size.isEmpty())
        return image;
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::black);
        // The shape is inset by blur on every side; when blur is at least half the size, the shape
        // is empty and the coverage stays all zero.
        const QRectF shape = QRectF(QPointF(0, 0), size).adjusted(blur, blur, -blur, -blur);
        if (!shape.isEmpty())
            painter.drawRoundedRect(shape, radius, radius);
    }
    // Three passes of a third of the spread each come close to a Gaussian.
    const int pass = std::max(1, qRound(blur / 3));
    // Blur 8 gives passes of radius 3, which is a 7-pixel window; a blur under 1.5 still blurs
    // with radius 1.
    for (int i = 0; i < 3; ++i) {
        // Rows step by bytesPerLine because Alpha8 lines can be padded beyond the width; columns
        // then use it as their step instead.
        boxBlur(image.bits(), size.height(), size.width(), int(image.bytesPerLine()), 1, pass);
        boxBlur(image.bits(), size.width(), size.height(), 1, int(image.bytesPerLine()), pass);
    }
    return image;
}

SoftShadow::SoftShadow(QQuickItem* parent)
    : QQuickPaintedItem(parent) {}

// All three properties share changed(), so a change to any of them notifies all three.
void SoftShadow::setColor(const QColor& color) {
    if (m_color == color)
        return;
    m_color = color;
    emit changed();
    update();
}

void SoftShadow::setRadius(qreal radius) {
    if (qFuzzyCompare(m_radius, radius))
        return;
    m_radius = radius;
    emit changed();
    update();
}

void SoftShadow::setBlur(qreal blur) {
    if (qFuzzyCompare(m_blur, blur))
        return;
    m_blur = blur;
    emit changed();
    update();
}

void SoftShadow::paint(QPainter* painter) {
    // Rounded up so that a fractional item size is fully covered.
    const QSize size(int(std::ceil(width())), int(std::ceil(height())));
    if (size.isEmpty() || m_color.alpha() == 0)
        return;
    QImage shadow(size, QImage::Format_ARGB32_Premultiplied);
    shadow.fill(m_color);
    // The coverage becomes the alpha of the colour.
    {
        // DestinationIn keeps the colour only where the mask has coverage, scaled by it: coverage
        // 128 over a colour of alpha 64 leaves an alpha of about 32.
        QPainter mask(&shadow);
        mask.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        mask.drawImage(0, 0, shadowCoverage(size, m_radius, m_blur));
    }
    painter->drawImage(0, 0, shadow);
}

} // namespace kavo::ui
