/*
 * Checks that a rating becomes one-decimal text, rounded as printf's %.1f rounds the stored
 * double, and that an absent, zero, negative, NaN or infinite rating gives no text.
 */
#include "ui/rules/RatingText.h"

#include <cmath>
#include <gtest/gtest.h>
#include <optional>

namespace kavo::ui {
namespace {

// 8.25 is exact in binary, so printf's half-to-even rounding gives 8.2. 0.05 is stored slightly
// above, so it gives 0.1.
TEST(RatingText, OneDecimalAsPrintfWritesIt) {
    const struct {
        double rating;
        const char* text;
    } cases[] = {
        {7.46, "7.5"}, {8, "8.0"},   {0.04, "0.0"}, {9.95, "9.9"}, // 9.95 is just below
        {8.25, "8.2"}, {10, "10.0"}, {0.05, "0.1"}, {123.456, "123.5"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ratingText(c.rating), QString::fromLatin1(c.text)) << c.rating;
}

TEST(RatingText, NothingWithoutAPositiveRating) {
    // Negative zero counts as not positive, just like 0.0.
    for (const std::optional<double> rating :
         {std::optional<double>(), std::optional(0.0), std::optional(-0.0), std::optional(-3.5),
          std::optional(std::nan("")), std::optional<double>(INFINITY)})
        EXPECT_EQ(ratingText(rating), std::nullopt);
}

} // namespace
} // namespace kavo::ui
