#pragma once

#include "settings/RemoteConfig.h"

#include <QJsonObject>

namespace kavo::cli {

// The remote configuration as JSON whose keys are exactly the field names; server ids as
// upper-case UUID text.
QJsonObject toJson(const RemoteConfig& config);

} // namespace kavo::cli
