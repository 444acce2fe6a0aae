#pragma once

#include "PanelOptions.h"

#include <QString>

namespace kavo::panel {

// Writes the catalogue's answers into `directory` as live_streams.json, vod_streams.json,
// series.json, the three category lists and login.json. Returns an error message, or an
// empty string on success.
QString writeAnswerFiles(const PanelOptions& options, const QString& directory);

} // namespace kavo::panel
