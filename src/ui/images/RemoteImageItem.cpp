/*
 * Loads a remote picture while the item is shown and draws it, off the interface thread, at the
 * item's size in device pixels. setUrl restarts loading: it drops any download and image, marks
 * the address pending, and loadIfShown either takes the shared cache's entry or starts an
 * ImageDownload whose finished signal reaches downloaded. show stores the image and redrawAnew
 * hands compose to a background future, whose result drawingFinished passes to setDrawn.
 * updatePaintNode shows that drawing, or the window's shared placeholder until there is one, with
 * the decorations laid over it. Visibility, scene, size and pixel-ratio changes rerun loading,
 * drawing and the placeholder as each needs.
 */
#include "RemoteImageItem.h"

#include "ImageCache.h"
#include "ImageDownload.h"
#include "PlaceholderPicture.h"
#include "model/Background.h"
#include "ui/style/OverlayPicture.h"
#include "ui/style/PictureNode.h"
#include "ui/style/WindowPictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QQmlEngine>
#include <QQmlInfo>
#include <QQuickWindow>

namespace kavo::ui {
namespace {

// The picture as drawn into `pixels`: filling them (cropped about its centre) or fitted
// inside them (centred), with the corners of `pixels` rounded to `radius`.
QImage compose(const QImage& image, QSize pixels, bool fill, qreal radius) {
    QImage scaled;
    if (fill) {
        // The crop keeps the target's aspect ratio at the largest size the image holds: for
        // 200x100 pixels and a 1000x1000 image it is 1000x500, taken from (0, 250), so the later
        // stretch to `pixels` does not distort it.
        const QSize crop = pixels.scaled(image.size(), Qt::KeepAspectRatio);
        const QRect source(
            QPoint((image.width() - crop.width()) / 2, (image.height() - crop.height()) / 2), crop);
        scaled = image.copy(source).scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    } else {
        // Fitting leaves bars: a 1000x500 image in 200x200 pixels becomes 200x100 and is placed at
        // (0, 50) by `target` below.
        scaled = image.scaled(pixels, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    const QRectF bounds(QPointF(0, 0), pixels);
    const QRectF target(
        QPointF((pixels.width() - scaled.width()) / 2, (pixels.height() - scaled.height()) / 2),
        scaled.size());

    // Starts transparent so the bars and the cut corners stay clear.
    QImage out(pixels, QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    QPainter painter(&out);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    QBrush brush(scaled);
    // A brush's texture is anchored at the painter's origin, so it is moved to the target's corner
    // for the picture to line up with the shape it fills.
    brush.setTransform(QTransform::fromTranslate(target.x(), target.y()));
    painter.setBrush(brush);
    QPainterPath rounded;
    rounded.addRoundedRect(bounds, radius, radius);
    QPainterPath picture;
    picture.addRect(target.intersected(bounds));
    // The rounding follows the item's bounds, not the picture, so a fitted picture that does not
    // reach an edge keeps square corners there.
    painter.drawPath(radius > 0 ? rounded.intersected(picture) : picture);
    return out;
}

} // namespace

RemoteImageItem::RemoteImageItem(QQuickItem* parent)
    : QQuickItem(parent) {
    setFlag(ItemHasContents);
    // The watcher reports on this object's thread, so drawingFinished may touch members freely.
    connect(&m_drawing, &QFutureWatcher<QImage>::finished, this, &RemoteImageItem::drawingFinished);
    // Borders and overlays are applied in updatePaintNode, so their changes need a repaint but no
    // new drawing.
    connect(&m_decorations, &PictureDecorations::changed, this, &QQuickItem::update);
}

RemoteImageItem::~RemoteImageItem() = default;

// QUrl values are checked as they are; strings are parsed strictly; any other type, undefined and
// null among them, gives an invalid URL. Relative addresses such as "a.png" are refused either
// way.
QUrl RemoteImageItem::addressOf(const QVariant& url) {
    if (url.metaType() == QMetaType::fromType<QUrl>()) {
        const QUrl address = url.toUrl();
        return address.isValid() && !address.isRelative() ? address : QUrl();
    }
    if (url.metaType() != QMetaType::fromType<QString>())
        return {};
    const QUrl address(url.toString(), QUrl::StrictMode);
    return address.isValid() && !address.isRelative() ? address : QUrl();
}

void RemoteImageItem::setUrl(const QVariant& url) {
    // Setting the same value again neither signals nor reloads.
    if (m_url == url)
        return;
    m_url = url;
    emit urlChanged();
    restart();
}

void RemoteImageItem::setFill(bool fill) {
    if (m_fill == fill)
        return;
    m_fill = fill;
    emit fillChanged();
    // The size is unchanged, so only redrawAnew gets past redraw's same-size check.
    redrawAnew();
}

void RemoteImageItem::setRadius(qreal radius) {
    if (qFuzzyCompare(m_radius, radius))
        return;
    m_radius = radius;
    emit radiusChanged();
    redrawAnew();
    // The radius shapes both the drawing and the placeholder.
    refreshPlaceholder();
}

void RemoteImageItem::setPlaceholderColors(const QVariantList& colors) {
    if (m_placeholderColors == colors)
        return;
    m_placeholderColors = colors;
    emit placeholderChanged();
    refreshPlaceholder();
}

void RemoteImageItem::setMirrored(bool mirrored) {
    if (m_mirrored == mirrored)
        return;
    m_mirrored = mirrored;
    emit placeholderChanged();
    refreshPlaceholder();
}

void RemoteImageItem::setBorderColor(const QColor& color) {
    if (m_decorations.borderColor() == color)
        return;
    // The border lives in the decorations, whose change signal already schedules the repaint.
    m_decorations.setBorder(color, m_decorations.borderWidth());
    emit borderChanged();
}

void RemoteImageItem::setBorderWidth(qreal width) {
    if (qFuzzyCompare(m_decorations.borderWidth(), width))
        return;
    m_decorations.setBorder(m_decorations.borderColor(), width);
    emit borderChanged();
}

// The list is backed by the decorations: append accepts only OverlayPicture items and warns in QML
// about others, and `at` returns null for an index out of range.
QQmlListProperty<QQuickItem> RemoteImageItem::overlays() {
    const auto append = [](QQmlListProperty<QQuickItem>* list, QQuickItem* item) {
        auto* self = static_cast<RemoteImageItem*>(list->object);
        auto* overlay = qobject_cast<OverlayPicture*>(item);
        if (!overlay) {
            qmlWarning(self) << "only overlay pictures can be drawn over a picture";
            return;
        }
        self->m_decorations.add(overlay);
    };
    const auto count = [](QQmlListProperty<QQuickItem>* list) {
        return static_cast<RemoteImageItem*>(list->object)->m_decorations.overlays().size();
    };
    const auto at = [](QQmlListProperty<QQuickItem>* list, qsizetype index) -> QQuickItem* {
        return static_cast<RemoteImageItem*>(list->object)->m_decorations.overlays().value(index);
    };
    const auto clear = [](QQmlListProperty<QQuickItem>* list) {
        static_cast<RemoteImageItem*>(list->object)->m_decorations.clear();
    };
    return {this, nullptr, append, count, at, clear};
}

// Without a window there is no pixel ratio or shared store, so the placeholder is dropped until
// componentComplete or itemChange calls this again.
void RemoteImageItem::refreshPlaceholder() {
    if (!window() || !isComponentComplete()) {
        m_placeholder = QImage();
        return;
    }
    // Everything is in device pixels: an item of 100x150 with radius 8 at ratio 2 asks for 200x300
    // with radius 16.
    const qreal ratio = window()->effectiveDevicePixelRatio();
    const PlaceholderLook look{(size() * ratio).toSize(), m_radius * ratio, m_placeholderColors,
                               m_mirrored};
    // The window's WindowPictures is asked for the picture under the look's key, given
    // drawPlaceholder(look) as the way to draw it.
    m_placeholder =
        WindowPictures::of(*window()).picture(look.key(), [&] { return drawPlaceholder(look); });
    update();
}

QSGNode* RemoteImageItem::updatePaintNode(QSGNode* node, UpdatePaintNodeData*) {
    const qreal ratio = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    const QSize pixels = (size() * ratio).toSize();
    // The placeholder stands in until the first drawing is done; both may be null.
    const QImage shown = m_decorations.over(m_drawn.isNull() ? m_placeholder : m_drawn, pixels,
                                            m_radius * ratio, ratio);
    // Drawn at the item's size, the image maps pixel for pixel and needs no filtering, which
    // is costly where pictures are drawn in software; only a stretched old drawing needs it.
    const bool exact = window() && shown.size() == pixels;
    return pictureNode(*this, node, shown, m_nodeImage,
                       exact ? QSGTexture::Nearest : QSGTexture::Linear);
}

void RemoteImageItem::redraw() {
    // With no image or no window the drawing is cleared and its size forgotten, so the placeholder
    // shows and a later image draws anew.
    if (m_image.isNull() || !window()) {
        m_drawingSize = {};
        setDrawn({});
        return;
    }
    const qreal ratio = window()->effectiveDevicePixelRatio();
    const QSize pixels = (size() * ratio).toSize();
    // A size equal to the drawing under way or done is skipped; redrawAnew clears m_drawingSize to
    // force one.
    if (pixels.isEmpty() || pixels == m_drawingSize)
        return;
    // A newer drawing replaces the one under way; the watcher reports only the newest.
    m_drawingSize = pixels;
    m_drawing.setFuture(
        runInBackground([image = m_image, pixels, fill = m_fill, radius = m_radius * ratio] {
            return compose(image, pixels, fill, radius);
        }));
}

void RemoteImageItem::redrawAnew() {
    m_drawingSize = {};
    redraw();
}

void RemoteImageItem::drawingFinished() {
    // A drawing for a picture that has gone since is of no use.
    if (m_image.isNull() || m_drawingSize.isEmpty())
        return;
    // The result matches m_drawingSize, since the watcher only follows the future set last.
    setDrawn(m_drawing.result());
}

void RemoteImageItem::setDrawn(QImage drawn) {
    // drawnChanged fires only when the item goes between having a drawing and having none, not for
    // each new drawing.
    const bool wasDrawn = isDrawn();
    m_drawn = std::move(drawn);
    update();
    if (wasDrawn != isDrawn())
        emit drawnChanged();
}

void RemoteImageItem::componentComplete() {
    // The base call comes first so isComponentComplete is true for the calls after it.
    QQuickItem::componentComplete();
    refreshPlaceholder();
    loadIfShown();
}

void RemoteImageItem::itemChange(ItemChange change, const ItemChangeData& value) {
    QQuickItem::itemChange(change, value);
    // A new ratio changes the pixel size, and the placeholder comes from the window's store, so
    // both must follow a new window.
    if (change == ItemDevicePixelRatioHasChanged || change == ItemSceneChange) {
        redrawAnew();
        refreshPlaceholder();
    }
    if (change != ItemVisibleHasChanged && change != ItemSceneChange)
        return;
    // A download in flight is the only thing to abandon; a finished load keeps its image while
    // hidden.
    if (isShown()) {
        loadIfShown();
    } else if (m_download) {
        // Out of sight: the load is abandoned and starts again when the item is shown.
        cancel();
        m_pending = true;
    }
}

void RemoteImageItem::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // Moves alone change nothing drawn; redraw rather than redrawAnew lets a resize that rounds to
    // the same pixels pass.
    if (newGeometry.size() != oldGeometry.size()) {
        redraw();
        refreshPlaceholder();
    }
}

bool RemoteImageItem::isShown() const {
    return isComponentComplete() && isVisible() && window();
}

void RemoteImageItem::restart() {
    // The old download is dropped first so its result can never land on the new address.
    cancel();
    if (!m_image.isNull()) {
        m_image = QImage();
        emit hasImageChanged();
        redraw();
    }
    setFailed(false);
    // Pending until shown: loading starts now only if the item is already complete, visible and in
    // a window.
    m_pending = true;
    loadIfShown();
}

void RemoteImageItem::loadIfShown() {
    if (!m_pending || !isShown())
        return;
    // Cleared before any outcome, so each address is tried once, unless hiding the item abandons
    // the load.
    m_pending = false;
    const QUrl address = addressOf(m_url);
    QQmlEngine* engine = qmlEngine(this);
    // Invalid addresses and items without a QML engine fail at once, with no retry.
    if (!address.isValid() || !engine) {
        setFailed(true);
        return;
    }
    // The fully encoded text is the key, so a QUrl and a string naming the same address share one
    // entry.
    if (const auto cached = ImageCache::shared().find(address.toString(QUrl::FullyEncoded))) {
        show(*cached);
        return;
    }
    m_download.reset(new ImageDownload(*engine->networkAccessManager(), address));
    connect(m_download.get(), &ImageDownload::finished, this, &RemoteImageItem::downloaded);
}

void RemoteImageItem::downloaded(const QImage& image) {
    // Inside the download's own signal: it goes once the signal has returned.
    m_download.release()->deleteLater();
    if (image.isNull()) {
        setFailed(true);
        return;
    }
    // m_url is still the downloaded address: any change of it would have cancelled this download.
    ImageCache::shared().insert(addressOf(m_url).toString(QUrl::FullyEncoded), image);
    show(image);
}

void RemoteImageItem::cancel() {
    // Destroying the download also breaks its connection, so a cancelled load never reaches
    // downloaded.
    m_download.reset();
}

void RemoteImageItem::show(const QImage& image) {
    m_image = image;
    emit hasImageChanged();
    redrawAnew();
}

void RemoteImageItem::setFailed(bool failed) {
    // failedChanged fires only on a real change, as restart clears the flag on every new address.
    if (m_failed == failed)
        return;
    m_failed = failed;
    emit failedChanged();
}

} // namespace kavo::ui
