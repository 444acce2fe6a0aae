#pragma once

#include <QString>
#include <optional>

namespace kavo::panel {

// The ways real panels answer a wrong user name or password.
enum class BadCredentials {
    auth0,   // 200 with {"user_info":{"auth":0}}, for the login and every action
    html404, // 404 with an HTML page
    status401,
    status403,
    status884, // a made-up status some panels send, with an empty body
};

std::optional<BadCredentials> parseBadCredentials(QStringView text);

} // namespace kavo::panel
