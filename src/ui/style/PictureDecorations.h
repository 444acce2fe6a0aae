#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QObject>
#include <QPointer>

class QQuickItem;

namespace kavo::ui {

class OverlayPicture;

// What a picture item draws over its own picture, into the same picture: a border inside its
// rounded edge, and the looks of overlay items over it, which then no longer draw themselves.
// Overlays are placed where they are on screen; they and their parents are followed as they
// move, fade, hide or change their look.
class PictureDecorations : public QObject {
    Q_OBJECT

public:
    explicit PictureDecorations(QQuickItem& host);
    ~PictureDecorations() override;

    QColor borderColor() const { return m_borderColor; }
    qreal borderWidth() const { return m_borderWidth; }
    void setBorder(const QColor& color, qreal width);

    QList<OverlayPicture*> overlays() const;
    void add(OverlayPicture* overlay);
    // Each overlay draws itself again.
    void clear();

    // `base` stretched over the host's `pixels`, with its corners rounded to `radius` pixels,
    // and the decorations drawn over it; `base` itself when there is nothing to draw.
    QImage over(const QImage& base, QSize pixels, qreal radius, qreal ratio);

    // The decorated picture is out of date: the host is to be drawn again.
    void invalidate();

signals:
    void changed();

private:
    void follow(QQuickItem* moving);

    QQuickItem& m_host;
    QList<QPointer<OverlayPicture>> m_overlays;
    QColor m_borderColor;
    qreal m_borderWidth = 0;
    // The last decorated picture, and what it was made of.
    QImage m_decorated;
    qint64 m_decoratedBase = 0;
    QSize m_decoratedPixels;
    bool m_stale = true;
};

} // namespace kavo::ui
