#pragma once

#include "Programme.h"
#include "model/GuideRecords.h"

#include <QList>
#include <QTimeZone>

namespace kavo {

// The programmes of a short guide answer, in start order. Times come from the rows' epoch
// fields when they have them, else from their panel-local texts read in `panelZone`; rows
// without a readable start and a stop after it are dropped. Panels that send one row per
// language give one programme, in Arabic when there is an Arabic row.
QList<Programme> programmesFromListings(const QList<ListingRow>& rows, const QTimeZone& panelZone);

} // namespace kavo
