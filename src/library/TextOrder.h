#pragma once

#include <QString>
#include <QStringView>

// How the catalogue compares texts: canonically equivalent sequences are equal, and order is
// by Unicode code point, with no locale collation.

namespace kavo {

// The text in Normalization Form C; shares the original when it is already normalised.
QString canonicalText(const QString& text);

// Negative, zero or positive as `a` sorts before, with or after `b` by code point. UTF-16
// units alone would put U+E000–U+FFFF after the supplementary planes.
int compareCodePoints(QStringView a, QStringView b);

} // namespace kavo
