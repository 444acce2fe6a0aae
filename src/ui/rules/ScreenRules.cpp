/*
 * Lets QML call the home screen's row card width and progress rules.
 */
#include "ScreenRules.h"

#include "HomeRules.h"

namespace kavo::ui {

qreal ScreenRules::rowCardWidth(qreal availableWidth) const {
    return kavo::ui::rowCardWidth(availableWidth);
}

bool ScreenRules::showsProgress(double fraction) const {
    return kavo::ui::showsProgress(fraction);
}

} // namespace kavo::ui
