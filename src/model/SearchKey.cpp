#include "SearchKey.h"

namespace kavo {

QString searchKey(const QString& name) {
    // QString::toLower applies the full (one-to-many) mappings of the Unicode database and no
    // locale's tailoring; it shares the original's storage when nothing changes.
    return name.toLower();
}

} // namespace kavo
