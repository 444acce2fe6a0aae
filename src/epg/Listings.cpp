/*
 * Turns short-guide rows into programmes. Each row's start and stop come from its positive epoch
 * field, else from its panel-local text. Rows with an unreadable or empty span are dropped. Rows
 * that share a start collapse to one, and an Arabic row is preferred.
 */
#include "Listings.h"

#include "PanelTime.h"

#include <algorithm>

namespace kavo {
namespace {

// Any tag that begins with "ar" after trimming counts, in either case, such as "AR" or "ar-EG".
bool isArabic(const std::optional<QString>& lang) {
    return lang && lang->trimmed().startsWith(QStringLiteral("ar"), Qt::CaseInsensitive);
}

std::optional<qint64> momentOf(const std::optional<qint64>& timestamp,
                               const std::optional<QString>& text, const QTimeZone& zone) {
    // A zero or negative timestamp is treated as absent, so the text is read instead.
    if (timestamp && *timestamp > 0)
        return timestamp;
    if (text)
        return secondsFromPanelText(*text, zone);
    return std::nullopt;
}

} // namespace

QList<Programme> programmesFromListings(const QList<ListingRow>& rows, const QTimeZone& panelZone) {
    struct Found {
        Programme programme;
        bool arabic;
    };
    QList<Found> found;
    for (const ListingRow& row : rows) {
        const auto start = momentOf(row.startTimestamp, row.startText, panelZone);
        const auto stop = momentOf(row.stopTimestamp, row.endText, panelZone);
        // Skips a row with no start, with no stop, or with a stop at or before its start.
        if (!start || !stop || *stop <= *start)
            continue;
        found.append(
            {{*start, *stop, row.title, row.description, row.hasArchive}, isArabic(row.lang)});
    }
    // Rows of one programme in several languages share its start: Arabic first, then the
    // order they came in.
    std::stable_sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        if (a.programme.start != b.programme.start)
            return a.programme.start < b.programme.start;
        return a.arabic && !b.arabic;
    });
    QList<Programme> programmes;
    for (Found& f : found) {
        // After the sort, the first row at each start wins and later rows at that start are
        // dropped. Example: English and Arabic rows at the same start keep only the Arabic one.
        if (!programmes.isEmpty() && programmes.last().start == f.programme.start)
            continue;
        programmes.append(std::move(f.programme));
    }
    return programmes;
}

} // namespace kavo
