/*
 * Registers the operator endpoints on a router. /index.php returns the configuration document,
 * optionally sealed in one or more envelopes. /stats.php appends each request to a JSON-lines log
 * and answers with a fixed acknowledgement. Each handler captures its own copy of the options, so
 * the router's handlers keep working after the caller's options are gone. The document is fetched
 * anew on every request, from either the inline text or the file.
 */
#include "OperatorPages.h"

#include "Envelope.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

namespace kavo::panel {
namespace {

// Inline text takes precedence over the file. A file that cannot be opened yields nothing, and the
// page then answers 404.
std::optional<QByteArray> document(const OperatorOptions& options) {
    if (options.configText)
        return options.configText;
    QFile file(options.configFile);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

HttpResponse configPage(const OperatorOptions& options) {
    auto body = document(options);
    if (!body)
        return HttpResponse::text(404, QStringLiteral("no configuration document"));
    // An empty key leaves the document bare, whatever configLayers says. Otherwise each pass seals
    // the previous result, so with configLayers 3 a client must open three nested envelopes.
    if (!options.configKey.isEmpty()) {
        for (int layer = 0; layer < options.configLayers; ++layer)
            body = sealEnvelope(*body, options.configKey);
    }
    return HttpResponse::bytes(200, "application/json", *body);
}

// One line of JSON per report: the method, every header as sent, and the body as text.
void record(const QString& logPath, const HttpRequest& request) {
    // Names are read as Latin-1 and values as UTF-8. If a header name repeats, only its last value
    // survives, because QJsonObject::insert replaces the earlier entry.
    QJsonObject headers;
    for (const auto& [name, value] : request.headers)
        headers.insert(QString::fromLatin1(name), QString::fromUtf8(value));
    const QJsonObject entry{{QStringLiteral("method"), QString::fromLatin1(request.method)},
                            {QStringLiteral("headers"), headers},
                            {QStringLiteral("body"), QString::fromUtf8(request.body)}};
    QFile log(logPath);
    // A log that cannot be opened drops the report. The caller still answers 200 with the fixed
    // body either way.
    if (log.open(QIODevice::Append))
        log.write(QJsonDocument(entry).toJson(QJsonDocument::Compact) + '\n');
}

} // namespace

void addOperatorPages(Router& router, const OperatorOptions& options) {
    // Each page is registered only when its option is set; otherwise the path stays unregistered
    // on this router.
    if (options.configText || !options.configFile.isEmpty()) {
        router.addPage(QStringLiteral("/index.php"),
                       [options](const HttpRequest&, const Query&) { return configPage(options); });
    }
    if (!options.statsLog.isEmpty()) {
        router.addPage(QStringLiteral("/stats.php"),
                       [options](const HttpRequest& request, const Query&) {
                           record(options.statsLog, request);
                           return HttpResponse::bytes(200, "application/json", "{\"ok\":true}");
                       });
    }
}

} // namespace kavo::panel
