#pragma once

#include "XmltvBody.h"

#include <QString>
#include <optional>
#include <variant>

namespace kavo::panel {

// How a /guide/SPEC/ prefix asks the panel to shape its guide answers, for the tests of
// clients. SPEC is a comma-separated list of items:
//   gzip=header|content   xmltv.php compressed, said by Content-Encoding or only by the bytes
//   lines=none            xmltv.php without a single newline
//   body=truncated|malformed|empty   xmltv.php cut off, with an XML error, or empty
//   status=N              xmltv.php answered with that status
//   clock=notz|badtz      the login's server_info without "timezone", or with an unknown one
//   epg=raw|stop|object|notimestamps   short guide rows with plain titles, "stop" for "end",
//                         the list as an object, or without the *_timestamp fields (may repeat)
struct GuideSpec {
    enum class Gzip { none, header, content };
    enum class Clock { normal, noZone, badZone };

    Gzip gzip = Gzip::none;
    XmltvShape shape;
    bool emptyBody = false;
    std::optional<int> status;
    Clock clock = Clock::normal;
    bool rawTexts = false;
    bool stopForEnd = false;
    bool listAsObject = false;
    bool withoutTimestamps = false;
};

// The spec, or a message that names the item it could not read.
std::variant<GuideSpec, QString> parseGuideSpec(QStringView text);

} // namespace kavo::panel
