#pragma once

#include "library/LoadPhase.h"
#include "settings/RemoteConfig.h"

#include <QObject>
#include <optional>

namespace kavo::app {
Q_NAMESPACE

// What fills the window. QML reads the values through RootState.
enum class RootScreen { splash, failure, disabled, forcedUpdate, main };
Q_ENUM_NS(RootScreen)

// First match wins: the operator's pause, a forced update (only while the application is
// enabled and an update is available), then the catalogue's load phase.
RootScreen rootScreen(const std::optional<RemoteConfig>& config, bool updateAvailable,
                      LoadPhase::Kind phase);

} // namespace kavo::app
