/*
 * Decides whether one version string is later than another. Each string is split into numeric
 * parts, and the parts are compared position by position.
 */
#include "VersionOrder.h"

#include "model/LenientReaders.h"

#include <QList>

namespace kavo {
namespace {

QList<qint64> versionParts(QStringView text) {
    QList<qint64> parts;
    // Splitting with SkipEmptyParts turns "1..2" into the parts 1 and 2.
    for (const QStringView part : text.split(u'.', Qt::SkipEmptyParts)) {
        const QByteArray digits = part.toUtf8();
        // A part that is not a strict integer counts as 0, so "1.x" gives [1, 0].
        parts.append(parseStrictInteger(std::string_view(digits.constData(), size_t(digits.size())))
                         .value_or(0));
    }
    return parts;
}

} // namespace

bool isNewerVersion(QStringView candidate, QStringView installed) {
    const QList<qint64> newer = versionParts(candidate);
    const QList<qint64> current = versionParts(installed);
    // Missing positions count as 0, so comparing "2" with "2.0" runs two steps, finds them equal
    // and returns false.
    for (qsizetype i = 0; i < std::max(newer.size(), current.size()); ++i) {
        const qint64 a = newer.value(i, 0);
        const qint64 b = current.value(i, 0);
        if (a != b)
            return a > b;
    }
    return false;
}

} // namespace kavo
