#pragma once

#include <QImage>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace kavo::ui {

// A small picture over another one, such as a badge or a button over a poster. It draws
// itself, unless the picture under it takes it (`drawnByHost`): that picture then draws it
// into its own, and it keeps only its place, its input and its accessibility. Software
// rendering pays for every drawn item of a frame, so a grid of posters whose badges are
// drawn into the poster draws several times faster than one with items over each poster.
class OverlayPicture : public QQuickItem {
    Q_OBJECT
    QML_ANONYMOUS

public:
    explicit OverlayPicture(QQuickItem* parent = nullptr);

    // The look at the item's size, in device pixels; null when there is nothing to draw.
    QImage picture() const { return m_picture; }
    bool isDrawnByHost() const { return m_drawnByHost; }
    void setDrawnByHost(bool drawnByHost);

signals:
    void pictureChanged();

protected:
    // The look in `pixels`, for a screen of `ratio` device pixels to the pixel.
    virtual QImage draw(QSize pixels, qreal ratio) const = 0;
    // Names everything the look depends on but the size: a window draws each look once and
    // shares it, as a grid shows the same few badges on many posters. Empty for a passing
    // look, such as a step of an animation, which is drawn and not kept.
    virtual QString lookKey() const = 0;
    // The look changed: it is drawn again before the next frame.
    void changed();
    // Sets a field of the look; true when it changed, and the look is then drawn again.
    template <typename T>
    bool assign(T& field, const T& value) {
        if (field == value)
            return false;
        field = value;
        changed();
        return true;
    }
    // The glyph that draws the symbol `name`; nothing, with a warning, for an unknown name.
    std::optional<char32_t> glyphOf(const QString& name) const;

    void updatePolish() override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    QSGNode* updatePaintNode(QSGNode* node, UpdatePaintNodeData* data) override;

private:
    QImage m_picture;
    qint64 m_nodePicture = 0;
    bool m_drawnByHost = false;
};

} // namespace kavo::ui
