#include "FocusChain.h"

#include <QQuickItem>

namespace kavo::ui {

bool FocusChain::within(QQuickItem* item, QQuickItem* container) const {
    return item && container && (item == container || container->isAncestorOf(item));
}

bool FocusChain::leave(QQuickItem* container, QQuickItem* from, bool forward) const {
    if (!container || !from)
        return false;
    QQuickItem* next = from->nextItemInFocusChain(forward);
    // The chain is a loop; the bound only guards against one that never comes back.
    for (int steps = 0; next && next != from && steps < 100000; ++steps) {
        if (!within(next, container)) {
            next->forceActiveFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
        next = next->nextItemInFocusChain(forward);
    }
    return false;
}

} // namespace kavo::ui
