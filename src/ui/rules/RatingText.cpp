#include "RatingText.h"

#include <array>
#include <charconv>
#include <cmath>

namespace kavo::ui {

std::optional<QString> ratingText(std::optional<double> rating) {
    if (!rating || !(*rating > 0) || !std::isfinite(*rating))
        return std::nullopt;
    // to_chars rounds like printf in the C locale; printf itself would follow the locale the
    // application set, which may write a decimal comma.
    std::array<char, 400> digits{};
    const auto result = std::to_chars(digits.data(), digits.data() + digits.size(), *rating,
                                      std::chars_format::fixed, 1);
    if (result.ec != std::errc())
        return std::nullopt;
    return QString::fromLatin1(digits.data(), result.ptr - digits.data());
}

} // namespace kavo::ui
