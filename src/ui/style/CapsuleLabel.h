#pragma once

#include "OverlayPicture.h"

#include <QColor>
#include <QFont>
#include <optional>

namespace kavo::ui {

// A symbol and a short text in one line, centred on a capsule, such as a poster's rating.
// Its implicit size fits the line and the padding round it; with no text it is empty and
// draws nothing. Right to left (`mirrored`) the symbol leads on the right.
class CapsuleLabel : public kavo::ui::OverlayPicture {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY lookChanged)
    Q_PROPERTY(QFont font READ font WRITE setFont NOTIFY lookChanged)
    // The text's and the symbol's colour.
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY lookChanged)
    Q_PROPERTY(QColor fill READ fill WRITE setFill NOTIFY lookChanged)
    Q_PROPERTY(QString symbol READ symbol WRITE setSymbol NOTIFY lookChanged)
    Q_PROPERTY(qreal symbolSize READ symbolSize WRITE setSymbolSize NOTIFY lookChanged)
    // Between the symbol and the text.
    Q_PROPERTY(qreal spacing READ spacing WRITE setSpacing NOTIFY lookChanged)
    Q_PROPERTY(qreal horizontalPadding READ horizontalPadding WRITE setHorizontalPadding NOTIFY
                   lookChanged)
    Q_PROPERTY(
        qreal verticalPadding READ verticalPadding WRITE setVerticalPadding NOTIFY lookChanged)
    Q_PROPERTY(bool mirrored READ isMirrored WRITE setMirrored NOTIFY lookChanged)

public:
    explicit CapsuleLabel(QQuickItem* parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString& text);
    QFont font() const { return m_font; }
    void setFont(const QFont& font);
    QColor color() const { return m_color; }
    void setColor(const QColor& color);
    QColor fill() const { return m_fill; }
    void setFill(const QColor& fill);
    QString symbol() const { return m_symbol; }
    void setSymbol(const QString& symbol);
    qreal symbolSize() const { return m_symbolSize; }
    void setSymbolSize(qreal size);
    qreal spacing() const { return m_spacing; }
    void setSpacing(qreal spacing);
    qreal horizontalPadding() const { return m_horizontalPadding; }
    void setHorizontalPadding(qreal padding);
    qreal verticalPadding() const { return m_verticalPadding; }
    void setVerticalPadding(qreal padding);
    bool isMirrored() const { return m_mirrored; }
    void setMirrored(bool mirrored);

signals:
    void lookChanged();

protected:
    QImage draw(QSize pixels, qreal ratio) const override;
    QString lookKey() const override;

private:
    template <typename T>
    void set(T& field, const T& value);
    // The text's width and the line's height, as a text item would lay them out.
    QSizeF textSize() const;
    void updateImplicitSize();

    QString m_text;
    QFont m_font;
    QColor m_color = Qt::black;
    QColor m_fill = Qt::transparent;
    QString m_symbol;
    std::optional<char32_t> m_glyph;
    qreal m_symbolSize = 12;
    qreal m_spacing = 0;
    qreal m_horizontalPadding = 0;
    qreal m_verticalPadding = 0;
    bool m_mirrored = false;
};

} // namespace kavo::ui
