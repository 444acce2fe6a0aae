/*
 * Composes a host's decorated picture. over() copies the base into a new image, draws the border
 * inside its edge, then draws each overlay's own picture at the overlay's place relative to the
 * host, and reuses that result until invalidate() is called or the base or size changes. add()
 * hands an overlay's drawing to the host and connects the overlay's look, visibility, opacity,
 * position and destruction to invalidate(), which emits changed() so the host redraws. clear()
 * undoes that for every overlay. Overlays are held through QPointer, so a destroyed one drops out
 * of overlays() without being removed from the list.
 */
#include "PictureDecorations.h"

#include "OverlayPicture.h"

#include <QPainter>
#include <QQuickItem>

namespace kavo::ui {

PictureDecorations::PictureDecorations(QQuickItem& host)
    : m_host(host) {}

PictureDecorations::~PictureDecorations() = default;

void PictureDecorations::setBorder(const QColor& color, qreal width) {
    // A width that differs only by rounding counts as the same, so no redraw is asked for.
    if (m_borderColor == color && qFuzzyCompare(m_borderWidth, width))
        return;
    m_borderColor = color;
    m_borderWidth = width;
    invalidate();
}

QList<OverlayPicture*> PictureDecorations::overlays() const {
    QList<OverlayPicture*> out;
    // Destroyed overlays leave null pointers in m_overlays; they are skipped here, so callers see
    // only live items.
    for (const auto& overlay : m_overlays)
        if (overlay)
            out.append(overlay);
    return out;
}

void PictureDecorations::follow(QQuickItem* moving) {
    // Only x and y are followed: the overlay is drawn at its position mapped into the host, so a
    // move of the followed item changes where it lands. With this as the connection's context, the
    // connections end when this object is destroyed.
    const auto stale = [this] { invalidate(); };
    connect(moving, &QQuickItem::xChanged, this, stale);
    connect(moving, &QQuickItem::yChanged, this, stale);
}

void PictureDecorations::add(OverlayPicture* overlay) {
    // A null or already added overlay is ignored, so each overlay is connected once.
    if (!overlay || m_overlays.contains(overlay))
        return;
    m_overlays.append(overlay);
    overlay->setDrawnByHost(true);
    const auto stale = [this] { invalidate(); };
    connect(overlay, &OverlayPicture::pictureChanged, this, stale);
    connect(overlay, &QQuickItem::visibleChanged, this, stale);
    connect(overlay, &QQuickItem::opacityChanged, this, stale);
    // A destroyed overlay no longer appears in overlays(), so the cached picture that still shows
    // it must be drawn again.
    connect(overlay, &QObject::destroyed, this, stale);
    follow(overlay);
    // An overlay inside a control, such as a button's look, moves with the control.
    if (QQuickItem* parent = overlay->parentItem(); parent && parent != m_host.parentItem())
        follow(parent);
    invalidate();
}

void PictureDecorations::clear() {
    for (const auto& overlay : std::as_const(m_overlays)) {
        if (!overlay)
            continue;
        overlay->setDrawnByHost(false);
        // Drops every connection from this overlay, and from its parent followed in add(), to this
        // object, so a later move or look change no longer redraws the host.
        overlay->disconnect(this);
        if (QQuickItem* parent = overlay->parentItem())
            parent->disconnect(this);
    }
    m_overlays.clear();
    invalidate();
}

void PictureDecorations::invalidate() {
    m_stale = true;
    emit changed();
}

QImage PictureDecorations::over(const QImage& base, QSize pixels, qreal radius, qreal ratio) {
    const bool hasBorder = m_borderWidth > 0 && m_borderColor.alpha() > 0;
    if (!hasBorder && overlays().isEmpty())
        return base;
    // Reused while nothing was invalidated and the same base image, by cacheKey, is drawn at the
    // same size; a new base or size draws again even without invalidate().
    if (!m_stale && m_decoratedBase == base.cacheKey() && m_decoratedPixels == pixels)
        return m_decorated;
    m_stale = false;
    m_decoratedBase = base.cacheKey();
    m_decoratedPixels = pixels;
    // An empty size gives a null image, cached like any other result.
    if (pixels.isEmpty()) {
        m_decorated = QImage();
        return m_decorated;
    }

    QImage out(pixels, QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    QPainter painter(&out);
    const QRectF bounds(QPointF(0, 0), pixels);
    if (!base.isNull()) {
        // Smoothing is used only when the base is stretched; a base already at the host's size is
        // copied pixel for pixel.
        painter.setRenderHint(QPainter::SmoothPixmapTransform, base.size() != pixels);
        painter.drawImage(bounds, base);
    }
    painter.setRenderHint(QPainter::Antialiasing);
    if (hasBorder) {
        // Inside the edge, as a rectangle's border is drawn.
        const qreal width = m_borderWidth * ratio;
        const qreal half = width / 2;
        const qreal inner = std::max<qreal>(0, radius - half);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(m_borderColor, width));
        painter.drawRoundedRect(bounds.adjusted(half, half, -half, -half), inner, inner);
    }
    // Overlays are drawn in the order they were added and after the border, so later ones cover
    // earlier ones and all of them cover the border.
    for (OverlayPicture* overlay : overlays()) {
        const QImage look = overlay->picture();
        if (!overlay->isVisible() || look.isNull())
            continue;
        // The overlay's origin in host units, scaled to device pixels; its picture is stretched to
        // its size at the same ratio. Only the overlay's own opacity is applied, not its parents'.
        const QPointF at = overlay->mapToItem(&m_host, QPointF(0, 0)) * ratio;
        painter.setOpacity(overlay->opacity());
        painter.drawImage(QRectF(at, QSizeF(overlay->size() * ratio)), look);
    }
    m_decorated = out;
    return m_decorated;
}

} // namespace kavo::ui
