#pragma once

#include "CliContext.h"

#include <QList>

namespace kavo::cli {

// epg refresh, epg now and epg guide: the programme guide of the selected server.
QList<Command> epgCommands();

// url catchup CHANNEL_ID START_EPOCH DURATION_MINUTES: one catch-up address.
QCoro::Task<int> runCatchupURL(const CliContext& context);

} // namespace kavo::cli
