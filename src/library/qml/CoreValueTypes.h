/*
 * Registers the core's plain records with QML as value types. Each empty gadget struct names a
 * core type through QML_FOREIGN and gives it a value-type name, so QML properties and invokable
 * arguments of those types are passed as values.
 */
#pragma once

#include "library/LoadPhase.h"
#include "model/PlayableItem.h"
#include "model/Records.h"
#include "model/ServerConfig.h"
#include "persistence/WatchEntry.h"
#include "settings/RemoteConfig.h"

#include <QtQml/qqml.h>

// The core's plain values as QML value types: read-only records whose fields are properties.
namespace kavo::qml {

// QML requires value-type names to begin with a lower-case letter, hence loadPhase rather than
// LoadPhase. The structs hold no members of their own.
struct LoadPhaseForeign {
    Q_GADGET
    QML_FOREIGN(kavo::LoadPhase)
    QML_VALUE_TYPE(loadPhase)
};

struct AccountInfoForeign {
    Q_GADGET
    QML_FOREIGN(kavo::AccountInfo)
    QML_VALUE_TYPE(accountInfo)
};

struct WatchEntryForeign {
    Q_GADGET
    QML_FOREIGN(kavo::WatchEntry)
    QML_VALUE_TYPE(watchEntry)
};

struct ServerConfigForeign {
    Q_GADGET
    QML_FOREIGN(kavo::ServerConfig)
    QML_VALUE_TYPE(serverConfig)
};

struct ChannelLinkForeign {
    Q_GADGET
    QML_FOREIGN(kavo::ChannelLink)
    QML_VALUE_TYPE(channelLink)
};

struct PromoConfigForeign {
    Q_GADGET
    QML_FOREIGN(kavo::PromoConfig)
    QML_VALUE_TYPE(promoConfig)
};

struct AppControlConfigForeign {
    Q_GADGET
    QML_FOREIGN(kavo::AppControlConfig)
    QML_VALUE_TYPE(appControlConfig)
};

struct RemoteConfigForeign {
    Q_GADGET
    QML_FOREIGN(kavo::RemoteConfig)
    QML_VALUE_TYPE(remoteConfig)
};

struct PlayableItemForeign {
    Q_GADGET
    QML_FOREIGN(kavo::PlayableItem)
    QML_VALUE_TYPE(playableItem)
};

} // namespace kavo::qml
