/*
 * Decides the browse and detail screens' texts and the hero height, apart from the views. Each
 * function is pure: optional inputs that are absent or empty are left out or fall back to a fixed
 * text, and numbers are written through the given locale.
 */
#include "DetailText.h"

#include <QStringList>
#include <algorithm>

namespace kavo::ui {

qreal heroHeight(qreal screenHeight) {
    // For example, 800 gives 336; 500 gives 210, raised to 260; 1200 gives 504, lowered to 460.
    return std::clamp(screenHeight * 0.42, 260.0, 460.0);
}

QString heroSubtitle(const std::optional<QString>& genre,
                     const std::optional<QString>& releaseDate) {
    QStringList parts;
    // Absent and empty parts are skipped alike, so the separator never stands at an end or
    // doubled.
    for (const auto& part : {genre, releaseDate}) {
        if (part && !part->isEmpty())
            parts.append(*part);
    }
    return parts.join(QStringLiteral(" • "));
}

QString categoryText(const QString& categoryName) {
    return categoryName.isEmpty() ? QStringLiteral("غير مصنّف") : categoryName;
}

std::optional<QString> filmDurationText(const std::optional<QString>& durationMinutes) {
    if (!durationMinutes || durationMinutes->isEmpty())
        return std::nullopt;
    return *durationMinutes + QStringLiteral(" دقيقة");
}

std::optional<QString> episodeDurationText(std::optional<qint64> durationSeconds,
                                           const QLocale& locale) {
    // Zero and negative durations show nothing rather than a zero length.
    if (!durationSeconds || *durationSeconds <= 0)
        return std::nullopt;
    // Integer division drops the seconds: 125 seconds show as 2, and 59 as 0.
    return locale.toString(*durationSeconds / 60) + QStringLiteral(" دقيقة");
}

QString episodeTitle(const QString& title, qint64 episodeNumber) {
    // Only an empty title falls back to the numbered one; its number is written with
    // QString::number, not the locale.
    return title.isEmpty() ? QStringLiteral("الحلقة ") + QString::number(episodeNumber) : title;
}

QString episodePlayerTitle(const QString& seriesName, const QString& episodeTitle) {
    return seriesName + QStringLiteral(" — ") + episodeTitle;
}

QString countText(qint64 count, const QString& noun, const QLocale& locale) {
    return locale.toString(count) + QLatin1Char(' ') + noun;
}

QString seasonText(qint64 season, const QLocale& locale) {
    return QStringLiteral("الموسم ") + locale.toString(season);
}

QString episodeCountText(qint64 count, const QLocale& locale) {
    return locale.toString(count) + QStringLiteral(" حلقة");
}

} // namespace kavo::ui
