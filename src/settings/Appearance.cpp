/*
 * Converts Appearance to and from the strings it is stored as.
 */
#include "Appearance.h"

namespace kavo {

QString rawValue(Appearance appearance) {
    switch (appearance) {
    case Appearance::system:
        return QStringLiteral("system");
    case Appearance::light:
        return QStringLiteral("light");
    case Appearance::dark:
        return QStringLiteral("dark");
    }
    // Reached only with a value outside the enumerators; the return keeps compilers that check for
    // missing returns satisfied.
    Q_UNREACHABLE();
    return {};
}

Appearance appearanceFromRaw(const QString& raw) {
    if (raw == u"system")
        return Appearance::system;
    if (raw == u"dark")
        return Appearance::dark;
    // The match is exact, so "Dark" or an empty string falls back to light.
    return Appearance::light;
}

} // namespace kavo
