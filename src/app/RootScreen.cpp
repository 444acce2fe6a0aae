/*
 * Maps the configuration, update availability and load phase onto one screen. With no
 * configuration yet, neither gate applies and the phase alone decides.
 */
#include "RootScreen.h"

namespace kavo::app {

RootScreen rootScreen(const std::optional<RemoteConfig>& config, bool updateAvailable,
                      LoadPhase::Kind phase) {
    if (config && !config->app.enabled)
        return RootScreen::disabled;
    if (config && config->app.forceUpdate && updateAvailable)
        return RootScreen::forcedUpdate;
    switch (phase) {
    case LoadPhase::Kind::idle:
    case LoadPhase::Kind::loading:
        return RootScreen::splash;
    case LoadPhase::Kind::failed:
        return RootScreen::failure;
    case LoadPhase::Kind::ready:
        return RootScreen::main;
    }
    // Reached only for a phase value outside the listed kinds.
    return RootScreen::splash;
}

} // namespace kavo::app
