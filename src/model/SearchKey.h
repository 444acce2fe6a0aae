#pragma once

#include <QString>

namespace kavo {

// The key that search matches against: the name with full, locale-independent Unicode
// lower-casing. No trimming, no diacritic removal, no folding of Arabic letter forms.
QString searchKey(const QString& name);

} // namespace kavo
