#pragma once

#include <QString>
#include <optional>

namespace kavo::ui {

// A rating as its badge shows it: one decimal, as printf's "%.1f" writes it whatever the
// locale ("7.5" for 7.46, "8.0" for 8). Nothing for none, zero, a negative value or NaN.
std::optional<QString> ratingText(std::optional<double> rating);

} // namespace kavo::ui
