#pragma once

#include <QColor>
#include <QImage>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace kavo::ui {

class WindowPictures;

// The spinner's eight dots round a circle, fading from the brightest backwards, turned by an
// eighth of a turn every eighth of a second while `running`. Each step is one picture the
// window keeps, and the window's spinners turn on one clock, so the many spinners of a grid
// still loading cost no more than as many small pictures.
class SpinnerDial : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(bool running READ isRunning WRITE setRunning NOTIFY runningChanged)
    // 0 to 7: how many eighths of a turn the dots are turned by.
    Q_PROPERTY(int step READ step NOTIFY stepChanged)

public:
    explicit SpinnerDial(QQuickItem* parent = nullptr);
    ~SpinnerDial() override;

    QColor color() const { return m_color; }
    void setColor(const QColor& color);
    bool isRunning() const { return m_running; }
    void setRunning(bool running);
    int step() const { return m_step; }

    // The dots in `pixels` at `step`.
    static QImage draw(QSize pixels, const QColor& color, int step);

signals:
    void colorChanged();
    void runningChanged();
    void stepChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData& value) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    QSGNode* updatePaintNode(QSGNode* node, UpdatePaintNodeData* data) override;

private:
    void refresh();
    void followClock();
    void leaveClock();
    void turn();

    QColor m_color = Qt::black;
    bool m_running = true;
    int m_step = 0;
    // The window's clock while the dots turn.
    QPointer<WindowPictures> m_clock;
    QImage m_picture;
    qint64 m_nodePicture = 0;
};

} // namespace kavo::ui
