#pragma once

#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace kavo::ui {

// The browse and detail screens' texts and sizes as QML reads them (DetailText.h). Absent
// values arrive as undefined; numbers and counts follow the default locale. Holds nothing.
class BrowseRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE qreal heroHeight(qreal screenHeight) const;
    Q_INVOKABLE QString heroSubtitle(const QVariant& genre, const QVariant& releaseDate) const;
    Q_INVOKABLE QString categoryText(const QString& categoryName) const;
    // Empty when the row is not drawn.
    Q_INVOKABLE QString filmDurationText(const QVariant& durationMinutes) const;
    Q_INVOKABLE QString episodeDurationText(const QVariant& durationSeconds) const;
    Q_INVOKABLE QString episodeTitle(const QString& title, qint64 episodeNumber) const;
    Q_INVOKABLE QString episodePlayerTitle(const QString& seriesName,
                                           const QString& episodeTitle) const;
    Q_INVOKABLE QString countText(int count, const QString& noun) const;
    Q_INVOKABLE QString seasonText(qint64 season) const;
    Q_INVOKABLE QString episodeCountText(int count) const;
};

} // namespace kavo::ui
