#include "LazyPage.h"

#include <QQmlContext>
#include <QQmlEngine>

namespace kavo::app {

class LazyPage::Incubator : public QQmlIncubator {
public:
    Incubator(LazyPage& owner, IncubationMode mode)
        : QQmlIncubator(mode)
        , m_owner(owner) {}

protected:
    // Placed in the holder before its bindings run, so that they see their final size.
    void setInitialState(QObject* made) override {
        if (auto* item = qobject_cast<QQuickItem*>(made)) {
            item->setParentItem(&m_owner);
            item->setSize(m_owner.size());
        }
    }
    void statusChanged(Status status) override {
        if (status == Ready)
            m_owner.adopt(object());
        else if (status == Error)
            qWarning() << "kavo: a tab's page could not be made:" << errors();
    }

private:
    LazyPage& m_owner;
};

LazyPage::LazyPage(QQuickItem* parent)
    : QQuickItem(parent) {}

// Before the children go: an unfinished page is dropped, not finished into a holder that is
// going away.
LazyPage::~LazyPage() {
    m_incubator.reset();
}

void LazyPage::setPage(QQmlComponent* page) {
    if (m_page == page)
        return;
    m_page = page;
    emit pageChanged();
    make();
}

void LazyPage::setShown(bool shown) {
    if (m_shown == shown)
        return;
    m_shown = shown;
    emit shownChanged();
    make();
}

void LazyPage::setWanted(bool wanted) {
    if (m_wanted == wanted)
        return;
    m_wanted = wanted;
    emit wantedChanged();
    make();
}

void LazyPage::componentComplete() {
    QQuickItem::componentComplete();
    make();
}

void LazyPage::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (m_item)
        m_item->setSize(newGeometry.size());
}

void LazyPage::make() {
    if (!isComponentComplete() || m_item || !m_page || !(m_shown || m_wanted))
        return;
    if (m_incubator) {
        if (m_shown && m_incubator->isLoading())
            m_incubator->forceCompletion();
        return;
    }
    m_incubator = std::make_unique<Incubator>(*this, m_shown ? QQmlIncubator::Synchronous
                                                             : QQmlIncubator::Asynchronous);
    // In the component's own context: a component of a bound file may be made nowhere else.
    m_page->create(*m_incubator, m_page->creationContext());
}

void LazyPage::adopt(QObject* made) {
    auto* item = qobject_cast<QQuickItem*>(made);
    if (!item) {
        qWarning() << "kavo: a tab's page is not an item";
        delete made;
        return;
    }
    QQmlEngine::setObjectOwnership(item, QQmlEngine::CppOwnership);
    item->setParent(this);
    item->setParentItem(this);
    item->setSize(size());
    m_item = item;
    emit itemChanged();
}

} // namespace kavo::app
