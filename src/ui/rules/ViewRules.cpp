/*
 * Lets QML call the grid and rating rules, turning QML values into their C++ forms and the results
 * back.
 */
#include "ViewRules.h"

#include "RatingText.h"

namespace kavo::ui {

GridColumnsValue ViewRules::gridColumns(qreal availableWidth, GridDensityEnum::Value density,
                                        qreal gap) const {
    const GridColumns columns =
        kavo::ui::gridColumns(availableWidth, GridDensity(int(density)), gap);
    GridColumnsValue value;
    value.count = columns.count;
    value.cellWidth = columns.cellWidth;
    return value;
}

QString ViewRules::ratingText(const QVariant& rating) const {
    bool isNumber = false;
    const double value = rating.toDouble(&isNumber);
    // A value counts only if it is defined, not null and converts to a number; otherwise the
    // rating is none and an empty string comes back.
    const bool present = rating.isValid() && !rating.isNull() && isNumber;
    return kavo::ui::ratingText(present ? std::optional(value) : std::nullopt).value_or(QString());
}

} // namespace kavo::ui
