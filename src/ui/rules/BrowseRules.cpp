/*
 * Lets QML call the browse and detail text rules of DetailText.h. QML's undefined and null become
 * std::nullopt, absent results become empty strings, and the locale-dependent rules get the
 * default QLocale.
 */
#include "BrowseRules.h"

#include "DetailText.h"

namespace kavo::ui {
namespace {

// Undefined and null are both none; any other value goes through toString, so a number arrives as
// its text.
std::optional<QString> optionalText(const QVariant& value) {
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    return value.toString();
}

// Only values that convert to an integer count: "90" gives 90, while "abc" or undefined give none.
std::optional<qint64> optionalInteger(const QVariant& value) {
    bool ok = false;
    const qint64 number = value.toLongLong(&ok);
    return value.isValid() && !value.isNull() && ok ? std::optional(number) : std::nullopt;
}

} // namespace

qreal BrowseRules::heroHeight(qreal screenHeight) const {
    return ui::heroHeight(screenHeight);
}

QString BrowseRules::heroSubtitle(const QVariant& genre, const QVariant& releaseDate) const {
    return ui::heroSubtitle(optionalText(genre), optionalText(releaseDate));
}

QString BrowseRules::categoryText(const QString& categoryName) const {
    return ui::categoryText(categoryName);
}

QString BrowseRules::filmDurationText(const QVariant& durationMinutes) const {
    // An absent result becomes an empty string, which QML reads as the row not being drawn.
    return ui::filmDurationText(optionalText(durationMinutes)).value_or(QString());
}

QString BrowseRules::episodeDurationText(const QVariant& durationSeconds) const {
    // A default QLocale follows the application's default locale at each call.
    return ui::episodeDurationText(optionalInteger(durationSeconds), QLocale()).value_or(QString());
}

QString BrowseRules::episodeTitle(const QString& title, qint64 episodeNumber) const {
    return ui::episodeTitle(title, episodeNumber);
}

QString BrowseRules::episodePlayerTitle(const QString& seriesName,
                                        const QString& episodeTitle) const {
    return ui::episodePlayerTitle(seriesName, episodeTitle);
}

QString BrowseRules::countText(int count, const QString& noun) const {
    return ui::countText(count, noun, QLocale());
}

QString BrowseRules::seasonText(qint64 season) const {
    return ui::seasonText(season, QLocale());
}

QString BrowseRules::episodeCountText(int count) const {
    return ui::episodeCountText(count, QLocale());
}

} // namespace kavo::ui
