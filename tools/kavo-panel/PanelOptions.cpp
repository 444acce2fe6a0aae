/*
 * Turns command-line arguments into PanelOptions and holds the small helpers that derive link
 * hosts and the clock from those options. --tls is taken out by hand first because it carries two
 * values. Everything else goes through QCommandLineParser and is checked one option at a time. The
 * first bad value ends parsing with "invalid value for --NAME: VALUE". Options left unset keep
 * PanelOptions' defaults, and --help returns the help text instead of options.
 */
#include "PanelOptions.h"

#include <QCommandLineParser>
#include <QDateTime>
#include <tuple>

namespace kavo::panel {
namespace {

const QStringList accountStatuses{QStringLiteral("Active"), QStringLiteral("Expired"),
                                  QStringLiteral("Banned"), QStringLiteral("Disabled")};

// Accepts only a whole decimal number within [low, high], inclusive; text such as "12x" fails
// toLongLong.
std::optional<qint64> integer(const QString& text, qint64 low, qint64 high) {
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    if (!ok || value < low || value > high)
        return std::nullopt;
    return value;
}

QString invalid(const QString& option, const QString& value) {
    return QStringLiteral("invalid value for --%1: %2").arg(option, value);
}

// Takes "--tls CERT KEY" out of the arguments, the one option with two values.
std::variant<std::pair<QString, QString>, QString> takeTls(QStringList& arguments) {
    // Only the first --tls is taken here; any later one is left for the parser.
    const qsizetype at = arguments.indexOf(QStringLiteral("--tls"));
    // Without --tls both paths stay empty, which keeps Panel::start from enabling HTTPS.
    if (at < 0)
        return std::pair<QString, QString>();
    // Both values must be present and neither may start with a dash, so "--tls cert.pem" at the
    // end, or "--tls cert.pem --port 1", is refused.
    if (at + 2 >= arguments.size() || arguments[at + 1].startsWith(u'-') ||
        arguments[at + 2].startsWith(u'-'))
        return QStringLiteral("--tls needs two values: CERT KEY");
    std::pair<QString, QString> files{arguments[at + 1], arguments[at + 2]};
    // Removing all three entries leaves the parser nothing to read as a --tls value or a
    // positional argument.
    arguments.remove(at, 3);
    return files;
}

} // namespace

QString PanelOptions::host() const {
    // A wildcard address stands for every interface, so links name the loopback of its family
    // instead. A specific address is used as given.
    if (listen == QHostAddress::AnyIPv4)
        return QStringLiteral("127.0.0.1");
    if (listen == QHostAddress::AnyIPv6 || listen == QHostAddress::Any)
        return QStringLiteral("::1");
    return listen.toString();
}

qint64 PanelOptions::now() const {
    // clockOffset, set by --now, shifts the real clock; time still advances from the chosen
    // moment.
    return QDateTime::currentSecsSinceEpoch() + clockOffset;
}

QString PanelOptions::hostForURLs() const {
    const QString name = host();
    // IPv6 literals are bracketed so a port can follow, turning ::1 into [::1].
    return name.contains(u':') ? u'[' + name + u']' : name;
}

OptionsOutcome parseOptions(const QStringList& givenArguments) {
    QStringList arguments = givenArguments;
    auto tls = takeTls(arguments);
    if (const auto* error = std::get_if<QString>(&tls))
        return {*error};
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("An Xtream-compatible panel with a generated catalogue, for the demo and "
                       "for tests."));
    parser.addHelpOption();
    const QCommandLineOption listen(QStringLiteral("listen"),
                                    QStringLiteral("Address to listen on (default 127.0.0.1)."),
                                    QStringLiteral("ADDR"));
    const QCommandLineOption port(QStringLiteral("port"),
                                  QStringLiteral("Port; 0 picks a free one (default 8088)."),
                                  QStringLiteral("N"));
    const QCommandLineOption user(QStringLiteral("user"),
                                  QStringLiteral("Accepted user name (default demo)."),
                                  QStringLiteral("NAME"));
    const QCommandLineOption pass(QStringLiteral("pass"),
                                  QStringLiteral("Accepted password (default demo)."),
                                  QStringLiteral("PASSWORD"));
    const QCommandLineOption live(
        QStringLiteral("live"), QStringLiteral("Live channels (default 60)."), QStringLiteral("N"));
    const QCommandLineOption movies(QStringLiteral("movies"),
                                    QStringLiteral("Films (default 300)."), QStringLiteral("N"));
    const QCommandLineOption series(QStringLiteral("series"),
                                    QStringLiteral("Series (default 40)."), QStringLiteral("N"));
    const QCommandLineOption large(
        QStringLiteral("large"),
        QStringLiteral("25 000 channels, 120 000 films and 25 000 series."));
    const QCommandLineOption seed(
        QStringLiteral("seed"), QStringLiteral("Catalogue seed (default 1)."), QStringLiteral("S"));
    const QCommandLineOption badCredentials(
        QStringLiteral("bad-credentials"),
        QStringLiteral("Answer to wrong credentials: auth0, html404, 401, 403 or 884."),
        QStringLiteral("MODE"));
    const QCommandLineOption accountStatus(
        QStringLiteral("account-status"),
        QStringLiteral("Account status: Active, Expired, Banned or Disabled."),
        QStringLiteral("STATUS"));
    const QCommandLineOption write(
        QStringLiteral("write"),
        QStringLiteral("Write the catalogue's answers as JSON files into DIR and exit."),
        QStringLiteral("DIR"));
    const QCommandLineOption mediaDir(
        QStringLiteral("media-dir"),
        QStringLiteral("Directory for the generated test media (default: the user's cache)."),
        QStringLiteral("DIR"));
    const QCommandLineOption timeZone(
        QStringLiteral("timezone"),
        QStringLiteral("The panel's time zone, an IANA name (default Asia/Riyadh)."),
        QStringLiteral("ZONE"));
    const QCommandLineOption now(
        QStringLiteral("now"),
        QStringLiteral("Tell the time as if the panel started at EPOCH (seconds since 1970)."),
        QStringLiteral("EPOCH"));
    const QCommandLineOption writeXmltv(
        QStringLiteral("write-xmltv"),
        QStringLiteral("Write a guide file (gzip when FILE ends in .gz) and exit."),
        QStringLiteral("FILE"));
    const QCommandLineOption xmltvChannels(
        QStringLiteral("xmltv-channels"),
        QStringLiteral("Made-up channels in the written guide (default: the catalogue's)."),
        QStringLiteral("N"));
    const QCommandLineOption xmltvDays(
        QStringLiteral("xmltv-days"),
        QStringLiteral("Days the written guide covers, half before now (default 14)."),
        QStringLiteral("N"));
    const QCommandLineOption verbose(QStringLiteral("verbose"),
                                     QStringLiteral("Log each request to stderr."));
    const QCommandLineOption configFile(
        QStringLiteral("config-file"),
        QStringLiteral("Serve this file's bytes at /index.php, read anew for each request."),
        QStringLiteral("PATH"));
    const QCommandLineOption configJson(QStringLiteral("config-json"),
                                        QStringLiteral("Serve this text at /index.php."),
                                        QStringLiteral("TEXT"));
    const QCommandLineOption configKey(
        QStringLiteral("config-key"),
        QStringLiteral("Wrap the /index.php document in AES-256-GCM envelopes under this key "
                       "(64 hexadecimal digits)."),
        QStringLiteral("HEX"));
    const QCommandLineOption configLayers(
        QStringLiteral("config-layers"),
        QStringLiteral("Envelopes around the document when a key is given (default 1)."),
        QStringLiteral("N"));
    const QCommandLineOption statsLog(
        QStringLiteral("stats-log"),
        QStringLiteral("Append each /stats.php request to FILE as a JSON line."),
        QStringLiteral("FILE"));
    const QCommandLineOption chaos(
        QStringLiteral("chaos"),
        QStringLiteral("Misbehave at random on every player API and operator page request, as "
                       "SEED decides: delays, truncated bodies, resets, 5xx and 884, HTML "
                       "pages, slow trickles (requests under /fault/SPEC are left alone)."),
        QStringLiteral("SEED"));
    // Listed for the help only: its two values are taken before the parser runs.
    const QCommandLineOption tlsHelp(
        QStringLiteral("tls"),
        QStringLiteral("Serve HTTPS with the certificate and private key of these PEM files."),
        QStringLiteral("CERT KEY"));
    // Every accepted option, including the help-only --tls, has to be registered, or the parser
    // fails on it as unknown.
    parser.addOptions(
        {listen,     port,       user,           pass,          live,     movies,   series,
         large,      seed,       badCredentials, accountStatus, write,    mediaDir, verbose,
         configFile, configJson, configKey,      configLayers,  statsLog, chaos,    tlsHelp,
         timeZone,   now,        writeXmltv,     xmltvChannels, xmltvDays});

    // parse, unlike process, reports errors as text instead of exiting the program.
    if (!parser.parse(arguments))
        return {parser.errorText()};
    // Help is answered before any value is validated.
    if (parser.isSet(QStringLiteral("help")))
        return {parser.helpText(), false};
    if (!parser.positionalArguments().isEmpty())
        return {
            QStringLiteral("unexpected argument: %1").arg(parser.positionalArguments().first())};

    PanelOptions options;
    // setAddress accepts only a literal IP address; a host name is refused.
    if (parser.isSet(listen) && !options.listen.setAddress(parser.value(listen)))
        return {invalid(listen.names().first(), parser.value(listen))};
    if (parser.isSet(port)) {
        const auto value = integer(parser.value(port), 0, 65535);
        if (!value)
            return {invalid(port.names().first(), parser.value(port))};
        // Port 0 is allowed, and Panel::start later reads back the port the system picked.
        options.port = quint16(*value);
    }
    if (parser.isSet(user))
        options.username = parser.value(user);
    if (parser.isSet(pass))
        options.password = parser.value(pass);
    // --large replaces the whole shape before the counts and the seed are applied, so --live,
    // --movies, --series and --seed still override it.
    if (parser.isSet(large))
        options.shape = CatalogueShape::large();
    // One loop pairs each count option with its shape field; each count must be 0 to 10,000,000.
    for (const auto& [option, count] :
         {std::pair{&live, &options.shape.liveCount}, std::pair{&movies, &options.shape.filmCount},
          std::pair{&series, &options.shape.seriesCount}}) {
        if (!parser.isSet(*option))
            continue;
        const auto value = integer(parser.value(*option), 0, 10'000'000);
        if (!value)
            return {invalid(option->names().first(), parser.value(*option))};
        *count = int(*value);
    }
    if (parser.isSet(seed)) {
        bool ok = false;
        // Any decimal that fits an unsigned 64-bit integer is accepted as the seed.
        options.shape.seed = parser.value(seed).toULongLong(&ok);
        if (!ok)
            return {invalid(seed.names().first(), parser.value(seed))};
    }
    if (parser.isSet(badCredentials)) {
        const auto mode = parseBadCredentials(parser.value(badCredentials));
        if (!mode)
            return {invalid(badCredentials.names().first(), parser.value(badCredentials))};
        options.badCredentials = *mode;
    }
    if (parser.isSet(accountStatus)) {
        // Statuses are compared case-sensitively against the four names, so "active" is refused.
        if (!accountStatuses.contains(parser.value(accountStatus)))
            return {invalid(accountStatus.names().first(), parser.value(accountStatus))};
        options.accountStatus = parser.value(accountStatus);
    }
    if (parser.isSet(timeZone)) {
        const QByteArray zone = parser.value(timeZone).toUtf8();
        // The name is checked against the system's zone database before the zone is built.
        if (!QTimeZone::isTimeZoneIdAvailable(zone))
            return {invalid(timeZone.names().first(), parser.value(timeZone))};
        options.timeZone = QTimeZone(zone);
    }
    if (parser.isSet(now)) {
        // --now may be 0 to 2^40 and is stored as an offset from the clock at parse time. Given
        // 1000 when the clock reads 5000, clockOffset is -4000, so now() starts at 1000 and counts
        // up.
        const auto epoch = integer(parser.value(now), 0, qint64(1) << 40);
        if (!epoch)
            return {invalid(now.names().first(), parser.value(now))};
        options.clockOffset = *epoch - QDateTime::currentSecsSinceEpoch();
    }
    options.xmltvFile = parser.value(writeXmltv);
    // The written guide's channel and day counts must each be 1 to 1,000,000; the tuple's third
    // member is the lower bound.
    for (const auto& [option, count, low] : {std::tuple{&xmltvChannels, &options.xmltvChannels, 1},
                                             std::tuple{&xmltvDays, &options.xmltvDays, 1}}) {
        if (!parser.isSet(*option))
            continue;
        const auto value = integer(parser.value(*option), low, 1'000'000);
        if (!value)
            return {invalid(option->names().first(), parser.value(*option))};
        *count = int(*value);
    }
    options.writeDirectory = parser.value(write);
    options.mediaDirectory = parser.value(mediaDir);
    options.verbose = parser.isSet(verbose);

    OperatorOptions& operatorPages = options.operatorPages;
    // The two document sources exclude each other. With neither set, configFile is empty and
    // configText absent, so /index.php is not added.
    if (parser.isSet(configFile) && parser.isSet(configJson))
        return {QStringLiteral("--config-file and --config-json exclude each other")};
    operatorPages.configFile = parser.value(configFile);
    if (parser.isSet(configJson))
        operatorPages.configText = parser.value(configJson).toUtf8();
    if (parser.isSet(configKey)) {
        const QByteArray hex = parser.value(configKey).toLatin1();
        operatorPages.configKey = QByteArray::fromHex(hex);
        // The key must be exactly 64 hex digits, giving 32 bytes. fromHex skips characters that
        // are not hex digits, so the round trip through toHex catches them. Comparing in lower
        // case lets upper-case input pass.
        if (hex.size() != 64 || operatorPages.configKey.toHex() != hex.toLower())
            return {invalid(configKey.names().first(), parser.value(configKey))};
    }
    if (parser.isSet(configLayers)) {
        // The layer count must be 1 to 64; it matters only when --config-key is set.
        const auto value = integer(parser.value(configLayers), 1, 64);
        if (!value)
            return {invalid(configLayers.names().first(), parser.value(configLayers))};
        operatorPages.configLayers = int(*value);
    }
    operatorPages.statsLog = parser.value(statsLog);

    if (parser.isSet(chaos)) {
        bool ok = false;
        // Left unset, chaosSeed stays empty, so Panel::start makes no Chaos and the router gets a
        // null pointer.
        options.chaosSeed = parser.value(chaos).toULongLong(&ok);
        if (!ok)
            return {invalid(chaos.names().first(), parser.value(chaos))};
    }
    // takeTls already returned on error, so the variant holds the pair here; without --tls both
    // fields become empty.
    std::tie(options.tlsCertificate, options.tlsKey) = std::get<std::pair<QString, QString>>(tls);
    return {options, false};
}

} // namespace kavo::panel
