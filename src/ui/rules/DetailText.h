#pragma once

#include <QLocale>
#include <QString>
#include <optional>

namespace kavo::ui {

// The texts and sizes of the browse and detail screens, decided apart from the views.

// The hero artwork's height on a screen `screenHeight` high: 42% of it, between 260 and 460.
qreal heroHeight(qreal screenHeight);

// The line under a detail title: the genre and the release date, leaving out what is absent
// or empty, joined with " • ".
QString heroSubtitle(const std::optional<QString>& genre,
                     const std::optional<QString>& releaseDate);

// A category's name, or "غير مصنّف" when the item has none or its id names none.
QString categoryText(const QString& categoryName);

// A film's running time as the panel gives it in minutes, followed by " دقيقة"; nothing when
// absent or empty.
std::optional<QString> filmDurationText(const std::optional<QString>& durationMinutes);

// An episode's whole minutes in the locale's digits, followed by " دقيقة"; nothing without a
// positive duration.
std::optional<QString> episodeDurationText(std::optional<qint64> durationSeconds,
                                           const QLocale& locale);

// An episode's title, or "الحلقة " and its number when it has none.
QString episodeTitle(const QString& title, qint64 episodeNumber);

// The player's title for an episode: "Series — Episode".
QString episodePlayerTitle(const QString& seriesName, const QString& episodeTitle);

// The count under a browse title: the number in the locale's format, a space, the noun.
QString countText(qint64 count, const QString& noun, const QLocale& locale);

// "الموسم " and the season in the locale's digits.
QString seasonText(qint64 season, const QLocale& locale);

// The number of episodes in the locale's digits, followed by " حلقة".
QString episodeCountText(qint64 count, const QLocale& locale);

} // namespace kavo::ui
