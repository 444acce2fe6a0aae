#pragma once

#include "model/GuideRecords.h"

#include <QString>
#include <QTimeZone>
#include <optional>

// The panel's time zone and its local time texts. Panels write catch-up starts and guide rows
// in their own zone; reading or writing them in another shifts every programme by hours.

namespace kavo {

// The zone the panel names when that is a zone this system knows; otherwise a fixed offset
// from the panel's local time against its clock in seconds, rounded to 15 minutes; otherwise
// UTC.
QTimeZone panelZone(const PanelClock& clock);

// "YYYY-MM-DD HH:MM:SS" (seconds optional) as a local time of `zone`: the moment in seconds
// since 1970, or nothing when the text is not such a time, or one that a daylight-saving
// change skips.
std::optional<qint64> secondsFromPanelText(QStringView text, const QTimeZone& zone);

// The moment as the catch-up address writes it in the panel's zone: "YYYY-MM-DD:HH-MM".
QString catchupStartText(qint64 seconds, const QTimeZone& zone);

} // namespace kavo
