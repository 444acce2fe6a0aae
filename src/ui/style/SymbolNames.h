#pragma once

#include <QList>
#include <QString>
#include <QStringView>
#include <optional>

namespace kavo::ui {

// The interface names its symbols by the design's names ("house.fill", "gobackward.10"); they
// are drawn with the Material Icons font. One table maps each design name to the icon drawn
// for it; the icon's code point comes from the font package's own list.

// The character that draws `designName`, or nothing for a name the table lacks.
std::optional<char32_t> symbolGlyph(QStringView designName);

// The Material icon name drawn for `designName`; empty for an unknown name.
QString materialIconName(QStringView designName);

// Every design name the table knows, in table order.
QList<QString> knownSymbolNames();

} // namespace kavo::ui
