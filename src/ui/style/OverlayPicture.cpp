/*
 * Base for items that show one prepared image rather than painting on each frame. A change of
 * size, scene or pixel ratio calls polish(). updatePolish() then makes the picture through the
 * subclass's draw() at the item's device-pixel size. It shares the picture through the window's
 * picture store when lookKey() is non-empty. update() then hands the image to the scene graph in
 * updatePaintNode.
 */
#include "OverlayPicture.h"

#include "PictureNode.h"
#include "SymbolNames.h"
#include "WindowPictures.h"

#include <QQmlInfo>
#include <QQuickWindow>

namespace kavo::ui {

OverlayPicture::OverlayPicture(QQuickItem* parent)
    : QQuickItem(parent) {
    setFlag(ItemHasContents);
}

void OverlayPicture::setDrawnByHost(bool drawnByHost) {
    if (m_drawnByHost == drawnByHost)
        return;
    m_drawnByHost = drawnByHost;
    // Only the node changes here, so update() is enough and no redraw through polish is needed.
    update();
}

void OverlayPicture::changed() {
    polish();
}

std::optional<char32_t> OverlayPicture::glyphOf(const QString& name) const {
    const auto glyph = symbolGlyph(name);
    // Empty names give no glyph and no warning; other names without a glyph give a QML warning.
    if (!glyph && !name.isEmpty())
        qmlWarning(this) << "unknown symbol " << name;
    return glyph;
}

void OverlayPicture::updatePolish() {
    const qreal ratio = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    const QSize pixels = (size() * ratio).toSize();
    const QString look = window() ? lookKey() : QString();
    // Without a window, or at an empty pixel size, the picture is cleared instead of drawn.
    if (!window() || pixels.isEmpty()) {
        m_picture = QImage();
    } else if (look.isEmpty()) {
        m_picture = draw(pixels, ratio);
    } else {
        // The key combines the look with the pixel size and ratio. For example, a 62×23 item at
        // ratio 2 ends its key with "124x46 2", so the same look at another size never reuses a
        // wrong picture.
        const QString key = QStringLiteral("%1 %2x%3 %4")
                                .arg(look)
                                .arg(pixels.width())
                                .arg(pixels.height())
                                .arg(ratio);
        m_picture = WindowPictures::of(*window()).picture(key, [&] { return draw(pixels, ratio); });
    }
    update();
    emit pictureChanged();
}

void OverlayPicture::itemChange(ItemChange change, const ItemChangeData& value) {
    QQuickItem::itemChange(change, value);
    if (change == ItemSceneChange || change == ItemDevicePixelRatioHasChanged)
        changed();
}

void OverlayPicture::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // Moving the item without resizing it keeps its picture.
    if (newGeometry.size() != oldGeometry.size())
        changed();
}

// While drawn by the host, an empty image is passed, so the item itself shows nothing.
QSGNode* OverlayPicture::updatePaintNode(QSGNode* node, UpdatePaintNodeData*) {
    // Drawn at the item's size in device pixels: no filtering needed.
    return pictureNode(*this, node, m_drawnByHost ? QImage() : m_picture, m_nodePicture,
                       QSGTexture::Nearest);
}

} // namespace kavo::ui
