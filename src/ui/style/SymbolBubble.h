/*
 * Declares the bubble's properties, all notified by lookChanged, and the fields that draw() and
 * lookKey() read. Only a symbol scale of 1 gives a look that can be shared; other scales are drawn
 * each time.
 */
#pragma once

#include "OverlayPicture.h"

#include <QColor>
#include <optional>

namespace kavo::ui {

// A symbol on a round background filling the item, such as the heart over a poster. The
// symbol can fade and grow on its own, for a press or a spring, while the background stays.
class SymbolBubble : public kavo::ui::OverlayPicture {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString symbol READ symbol WRITE setSymbol NOTIFY lookChanged)
    Q_PROPERTY(qreal symbolSize READ symbolSize WRITE setSymbolSize NOTIFY lookChanged)
    Q_PROPERTY(QColor symbolColor READ symbolColor WRITE setSymbolColor NOTIFY lookChanged)
    Q_PROPERTY(qreal symbolOpacity READ symbolOpacity WRITE setSymbolOpacity NOTIFY lookChanged)
    Q_PROPERTY(qreal symbolScale READ symbolScale WRITE setSymbolScale NOTIFY lookChanged)
    Q_PROPERTY(QColor fill READ fill WRITE setFill NOTIFY lookChanged)
    Q_PROPERTY(qreal fillOpacity READ fillOpacity WRITE setFillOpacity NOTIFY lookChanged)
    // A ring inside the edge; none at width 0.
    Q_PROPERTY(QColor borderColor READ borderColor WRITE setBorderColor NOTIFY lookChanged)
    Q_PROPERTY(qreal borderWidth READ borderWidth WRITE setBorderWidth NOTIFY lookChanged)
    Q_PROPERTY(bool mirrored READ isMirrored WRITE setMirrored NOTIFY lookChanged)

public:
    explicit SymbolBubble(QQuickItem* parent = nullptr);

    QString symbol() const { return m_symbol; }
    void setSymbol(const QString& symbol);
    qreal symbolSize() const { return m_symbolSize; }
    void setSymbolSize(qreal size);
    QColor symbolColor() const { return m_symbolColor; }
    void setSymbolColor(const QColor& color);
    qreal symbolOpacity() const { return m_symbolOpacity; }
    void setSymbolOpacity(qreal opacity);
    qreal symbolScale() const { return m_symbolScale; }
    void setSymbolScale(qreal scale);
    QColor fill() const { return m_fill; }
    void setFill(const QColor& fill);
    qreal fillOpacity() const { return m_fillOpacity; }
    void setFillOpacity(qreal opacity);
    QColor borderColor() const { return m_borderColor; }
    void setBorderColor(const QColor& color);
    qreal borderWidth() const { return m_borderWidth; }
    void setBorderWidth(qreal width);
    bool isMirrored() const { return m_mirrored; }
    void setMirrored(bool mirrored);

signals:
    void lookChanged();

protected:
    QImage draw(QSize pixels, qreal ratio) const override;
    QString lookKey() const override;

private:
    // Assigns through assign() and emits lookChanged when the value changed.
    template <typename T>
    void set(T& field, const T& value);

    QString m_symbol;
    // The symbol's glyph, found when the symbol is set; empty for an unknown or empty name, and
    // then no symbol is drawn.
    std::optional<char32_t> m_glyph;
    // In item units; the glyph is drawn only when this is above 0.
    qreal m_symbolSize = 16;
    QColor m_symbolColor = Qt::black;
    qreal m_symbolOpacity = 1;
    // 1 at rest; any other value makes lookKey() empty, so each step of a spring is drawn and not
    // kept.
    qreal m_symbolScale = 1;
    // Transparent by default, so a bubble shows no background until a fill is set.
    QColor m_fill = Qt::transparent;
    qreal m_fillOpacity = 1;
    QColor m_borderColor = Qt::transparent;
    // In item units; the ring is drawn only when this is above 0.
    qreal m_borderWidth = 0;
    // Passed to the symbol's drawing and part of the look's key.
    bool m_mirrored = false;
};

} // namespace kavo::ui
