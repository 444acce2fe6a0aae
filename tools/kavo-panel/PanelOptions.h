#pragma once

#include "BadCredentials.h"
#include "Catalogue.h"
#include "OperatorOptions.h"

#include <QHostAddress>
#include <QString>
#include <QStringList>
#include <QTimeZone>
#include <optional>
#include <variant>

namespace kavo::panel {

struct PanelOptions {
    QHostAddress listen{QHostAddress::LocalHost};
    quint16 port = 8088;
    QString username = QStringLiteral("demo");
    QString password = QStringLiteral("demo");
    CatalogueShape shape;
    BadCredentials badCredentials = BadCredentials::auth0;
    QString accountStatus = QStringLiteral("Active");
    QString writeDirectory;
    OperatorOptions operatorPages;
    // Where the generated media is kept; empty for the user's cache directory.
    QString mediaDirectory;
    // The panel's zone: server_info names it, and guide times and catch-up starts use it.
    QTimeZone timeZone{QByteArray("Asia/Riyadh")};
    // Added to the real time wherever the panel tells the time (--now): a test can put the
    // panel at a daylight-saving change.
    qint64 clockOffset = 0;
    // --write-xmltv: a guide file of `xmltvChannels` made-up channels (or, when 0, of the
    // catalogue's) over `xmltvDays` days around now; gzip when the name ends in ".gz".
    QString xmltvFile;
    int xmltvChannels = 0;
    int xmltvDays = 14;
    bool verbose = false;
    // Every answer of the player API and of the operator's pages misbehaves at random, as this
    // seed decides (see Chaos.h).
    std::optional<quint64> chaosSeed;
    // HTTPS with this certificate and private key (PEM files); plain HTTP when empty.
    QString tlsCertificate;
    QString tlsKey;

    // How clients reach this panel: the listening address, with a wildcard one replaced by
    // loopback. In URLs an IPv6 address stands in brackets.
    QString host() const;
    QString hostForURLs() const;

    // The panel's time, in seconds since 1970.
    qint64 now() const;

    bool acceptsCredentials(const std::optional<QString>& username,
                            const std::optional<QString>& password) const {
        return username == this->username && password == this->password;
    }
};

// The options, or the text to print (an error, or the help when it was asked for), with
// whether that text is an error.
struct OptionsOutcome {
    std::variant<PanelOptions, QString> value;
    bool isError = true;
};

OptionsOutcome parseOptions(const QStringList& arguments);

} // namespace kavo::panel
