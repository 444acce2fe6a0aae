#pragma once

#include "PanelOptions.h"

#include <QString>

namespace kavo::panel {

// Writes the guide --write-xmltv asks for: `xmltvChannels` made-up channels ("ch0001.kavo"…)
// or the catalogue's, over `xmltvDays` days centred on now, in the panel's zone; gzip when
// the file name ends in ".gz". Returns an error message, or an empty string.
QString writeXmltvFile(const PanelOptions& options);

} // namespace kavo::panel
