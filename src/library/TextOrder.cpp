#include "TextOrder.h"

#include <algorithm>

namespace kavo {
namespace {

// Moves surrogates above U+E000–U+FFFF so that unit order equals code point order; only the
// first differing units matter, and within a pair the lead decides first.
char16_t codePointRank(char16_t unit) {
    if (unit >= 0xE000)
        return char16_t(unit - 0x800);
    if (unit >= 0xD800)
        return char16_t(unit + 0x2000);
    return unit;
}

} // namespace

QString canonicalText(const QString& text) {
    return text.normalized(QString::NormalizationForm_C);
}

int compareCodePoints(QStringView a, QStringView b) {
    const auto [left, right] = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
    if (left == a.end())
        return right == b.end() ? 0 : -1;
    if (right == b.end())
        return 1;
    return int(codePointRank(left->unicode())) - int(codePointRank(right->unicode()));
}

} // namespace kavo
