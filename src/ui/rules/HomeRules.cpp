/*
 * Home screen rules: a greeting chosen from hour ranges, the width of row cards stepping up with
 * the width, and a progress bar only for fractions strictly between 0.02 and 0.95.
 */
#include "HomeRules.h"

namespace kavo::ui {

QString greetingForHour(int hour) {
    if (hour >= 5 && hour <= 11)
        return QStringLiteral("صباح الخير");
    if (hour >= 12 && hour <= 21)
        return QStringLiteral("مساء الخير");
    return QStringLiteral("سهرة سعيدة");
}

qreal rowCardWidth(qreal availableWidth) {
    // For example, 600 points wide gives 130.
    if (availableWidth < 380)
        return 112;
    if (availableWidth < 700)
        return 130;
    return 160;
}

bool showsProgress(double fraction) {
    return fraction > 0.02 && fraction < 0.95;
}

} // namespace kavo::ui
