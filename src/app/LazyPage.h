#pragma once

#include <QPointer>
#include <QQmlComponent>
#include <QQmlIncubator>
#include <QQuickItem>
#include <memory>

namespace kavo::app {

// A tab's page, made only when it is wanted: at once when its tab is shown, in the background
// (a little between frames) when it is only wanted ahead. A page still being made in the
// background is finished at once when its tab is shown; one still being made when the holder
// goes away is dropped unfinished.
class LazyPage : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQmlComponent* page READ page WRITE setPage NOTIFY pageChanged REQUIRED)
    Q_PROPERTY(bool shown READ isShown WRITE setShown NOTIFY shownChanged)
    Q_PROPERTY(bool wanted READ isWanted WRITE setWanted NOTIFY wantedChanged)
    // The page once made; null before.
    Q_PROPERTY(QQuickItem* item READ item NOTIFY itemChanged)

public:
    explicit LazyPage(QQuickItem* parent = nullptr);
    ~LazyPage() override;

    QQmlComponent* page() const { return m_page; }
    void setPage(QQmlComponent* page);
    bool isShown() const { return m_shown; }
    void setShown(bool shown);
    bool isWanted() const { return m_wanted; }
    void setWanted(bool wanted);
    QQuickItem* item() const { return m_item; }

signals:
    void pageChanged();
    void shownChanged();
    void wantedChanged();
    void itemChanged();

protected:
    void componentComplete() override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    class Incubator;

    void make();
    void adopt(QObject* made);

    QPointer<QQmlComponent> m_page;
    bool m_shown = false;
    bool m_wanted = false;
    QPointer<QQuickItem> m_item;
    std::unique_ptr<Incubator> m_incubator;
};

} // namespace kavo::app
