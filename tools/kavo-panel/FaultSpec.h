#pragma once

#include "BadCredentials.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <variant>

namespace kavo::panel {

// What a /fault/SPEC/player_api.php request asks the panel to do wrong. SPEC is a
// comma-separated list of items such as "delay=200,body=truncated,only=get_live_streams".
struct FaultSpec {
    enum class Body {
        normal,
        empty,
        malformed,
        truncated,
        object,
        html,
        badUtf8,
        repeated,
        huge,
        chunkedHuge,
    };

    std::optional<int> status;
    int delayMs = 0;
    std::optional<int> stallMs;
    Body body = Body::normal;
    qint64 hugeBytes = 0;
    std::optional<BadCredentials> badCredentials;
    // The actions the other items apply to ("login" names the login); empty means all.
    QStringList only;

    bool appliesTo(const QString& action) const { return only.isEmpty() || only.contains(action); }

    friend bool operator==(const FaultSpec&, const FaultSpec&) = default;
};

// The spec, or a message that names the item it could not read.
std::variant<FaultSpec, QString> parseFaultSpec(QStringView text);

} // namespace kavo::panel
