/*
 * Maps the exact option words to BadCredentials values; any other text, including other letter
 * cases, gives no value.
 */
#include "BadCredentials.h"

namespace kavo::panel {

std::optional<BadCredentials> parseBadCredentials(QStringView text) {
    if (text == u"auth0")
        return BadCredentials::auth0;
    if (text == u"html404")
        return BadCredentials::html404;
    if (text == u"401")
        return BadCredentials::status401;
    if (text == u"403")
        return BadCredentials::status403;
    if (text == u"884")
        return BadCredentials::status884;
    return std::nullopt;
}

} // namespace kavo::panel
