#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace kavo::panel {

// The operator's endpoints the panel can also serve: the configuration document at
// /index.php and the statistics endpoint at /stats.php.
struct OperatorOptions {
    // The document, read anew for every request so a test can change it between two; or
    // given on the command line. Neither: /index.php is not served.
    QString configFile;
    std::optional<QByteArray> configText;
    // 32 bytes: the document is served inside `configLayers` envelopes under this key.
    QByteArray configKey;
    int configLayers = 1;
    // Each statistics report is appended to this file as one JSON line. None: /stats.php is
    // not served.
    QString statsLog;
};

} // namespace kavo::panel
