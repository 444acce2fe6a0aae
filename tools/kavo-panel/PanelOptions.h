#pragma once

#include "BadCredentials.h"
#include "Catalogue.h"
#include "OperatorOptions.h"

#include <QHostAddress>
#include <QString>
#include <QStringList>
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
