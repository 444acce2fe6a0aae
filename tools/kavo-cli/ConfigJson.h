#pragma once

#include "settings/RemoteConfig.h"

#include <QJsonObject>

namespace kavo::cli {

// The remote configuration as JSON whose keys are exactly the field names; server ids as
// upper-case UUID text.
QJsonObject toJson(const RemoteConfig& config);

// A server entry as JSON for kavo-cli's output: its password shown as "***" (an empty one stays
// empty), and any password in its host taken out. Only `url` prints a password, on purpose.
QJsonObject toPrintedJson(const ServerConfig& server);

// A server's host for kavo-cli's output, without a password in its user information.
QString printedHost(const ServerConfig& server);

} // namespace kavo::cli
