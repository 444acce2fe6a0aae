#pragma once

#include "ui/style/PictureDecorations.h"

#include <QFutureWatcher>
#include <QImage>
#include <QQmlListProperty>
#include <QQuickItem>
#include <QUrl>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <memory>

namespace kavo::ui {

class ImageDownload;

// A picture from the network, as the remote image component draws it. While it is shown it
// loads `url`: an image of the shared cache at once, otherwise downloaded through the QML
// engine's network client and then kept in the cache. A new address clears the picture first,
// so an old picture never stays under a new address; going away or changing the address
// abandons a load without a trace. `failed` tells that there is nothing to show: no address,
// one that is not a URL, a failed request or bytes that are not an image. Nothing is retried
// until the address changes or the item is made again.
class RemoteImageItem : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    // Text or URL; undefined, null or empty for none.
    Q_PROPERTY(QVariant url READ url WRITE setUrl NOTIFY urlChanged)
    // Fill the item, cropping the picture, rather than fit the whole picture inside it.
    Q_PROPERTY(bool fill READ fills WRITE setFill NOTIFY fillChanged)
    // Corners rounded to this radius.
    Q_PROPERTY(qreal radius READ radius WRITE setRadius NOTIFY radiusChanged)
    // Until the picture is drawn, these colours as a gradient from the top leading corner to
    // the bottom trailing one, the leading edge on the right when `mirrored`; nothing when
    // empty. Drawn in the picture's own place, a grid of loading cells costs no more to draw
    // than a grid of pictures.
    Q_PROPERTY(QVariantList placeholderColors READ placeholderColors WRITE setPlaceholderColors
                   NOTIFY placeholderChanged)
    Q_PROPERTY(bool mirrored READ isMirrored WRITE setMirrored NOTIFY placeholderChanged)
    Q_PROPERTY(bool hasImage READ hasImage NOTIFY hasImageChanged)
    // The picture is drawn at the item's size and on screen. Drawing (scaling, cropping,
    // rounding) happens off the interface thread, so it follows `hasImage` a little later.
    Q_PROPERTY(bool drawn READ isDrawn NOTIFY drawnChanged)
    Q_PROPERTY(bool failed READ failed NOTIFY failedChanged)
    // A border inside the rounded edge, over the picture or the placeholder; none at width 0.
    Q_PROPERTY(QColor borderColor READ borderColor WRITE setBorderColor NOTIFY borderChanged)
    Q_PROPERTY(qreal borderWidth READ borderWidth WRITE setBorderWidth NOTIFY borderChanged)
    // Badges and buttons over the picture (OverlayPicture items) that it draws into its own
    // picture, in order; they keep their place, input and accessibility.
    Q_PROPERTY(QQmlListProperty<QQuickItem> overlays READ overlays)

public:
    explicit RemoteImageItem(QQuickItem* parent = nullptr);
    ~RemoteImageItem() override;

    QVariant url() const { return m_url; }
    void setUrl(const QVariant& url);
    bool fills() const { return m_fill; }
    void setFill(bool fill);
    qreal radius() const { return m_radius; }
    void setRadius(qreal radius);
    QVariantList placeholderColors() const { return m_placeholderColors; }
    void setPlaceholderColors(const QVariantList& colors);
    bool isMirrored() const { return m_mirrored; }
    void setMirrored(bool mirrored);
    bool hasImage() const { return !m_image.isNull(); }
    bool isDrawn() const { return !m_drawn.isNull(); }
    bool failed() const { return m_failed; }
    QColor borderColor() const { return m_decorations.borderColor(); }
    void setBorderColor(const QColor& color);
    qreal borderWidth() const { return m_decorations.borderWidth(); }
    void setBorderWidth(qreal width);
    QQmlListProperty<QQuickItem> overlays();

    // The address a url value stands for; an invalid URL for none or for text that is not an
    // absolute URL.
    static QUrl addressOf(const QVariant& url);

signals:
    void urlChanged();
    void fillChanged();
    void radiusChanged();
    void placeholderChanged();
    void hasImageChanged();
    void drawnChanged();
    void failedChanged();
    void borderChanged();

protected:
    void componentComplete() override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    QSGNode* updatePaintNode(QSGNode* node, UpdatePaintNodeData* data) override;

private:
    bool isShown() const;
    void restart();
    void loadIfShown();
    void downloaded(const QImage& image);
    void cancel();
    void show(const QImage& image);
    void setFailed(bool failed);
    // Draws the picture anew for the item's current size, in the background.
    void redraw();
    // The same, also when the size is unchanged: the picture or how it is drawn changed.
    void redrawAnew();
    void drawingFinished();
    void setDrawn(QImage drawn);
    void refreshPlaceholder();

    QVariant m_url;
    bool m_fill = false;
    qreal m_radius = 0;
    QVariantList m_placeholderColors;
    bool m_mirrored = false;
    QImage m_placeholder;
    QImage m_image;
    bool m_failed = false;
    // The current address still waits to be loaded (it was not shown yet, or a load was
    // abandoned when it went out of sight).
    bool m_pending = true;
    std::unique_ptr<ImageDownload> m_download;
    // The picture as last drawn, at the item's size in device pixels. Until a new drawing is
    // done the old one stays, stretched.
    QImage m_drawn;
    // The image the scene graph has, the drawn picture's or the placeholder's.
    qint64 m_nodeImage = 0;
    QSize m_drawingSize;
    QFutureWatcher<QImage> m_drawing;
    PictureDecorations m_decorations{*this};
};

} // namespace kavo::ui
