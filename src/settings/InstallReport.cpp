/*
 * Assembles and posts the install statistics report. installIdentifier reads or creates a
 * persistent UUID in the preferences, and installReportBody puts it beside the version in compact
 * JSON. postInstallReport sends that body through send with the statistics header, the report
 * timeout and a small cap on the answer; sendInstallReport skips all of it when there is no
 * endpoint.
 */
#include "InstallReport.h"

#include "Deployment.h"
#include "model/AppInfo.h"
#include "model/Preferences.h"
#include "model/ServerConfig.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QUuid>

namespace kavo {

QString installedVersion() {
    const QString version = QString::fromUtf8(applicationVersion);
    return version.isEmpty() ? QStringLiteral("1.0") : version;
}

QString installIdentifier() {
    const auto preferences = openPreferences();
    // Only a non-empty text counts; a value of any other type, or an empty text, is replaced by a
    // fresh UUID.
    const QVariant stored = preferences->value(QLatin1String(installIDKey));
    if (stored.typeId() == QMetaType::QString && !stored.toString().isEmpty())
        return stored.toString();
    const QString created = uuidText(QUuid::createUuid());
    preferences->setValue(QLatin1String(installIDKey), created);
    return created;
}

QByteArray installReportBody(const QString& installID, const QString& appVersion) {
    return QJsonDocument(QJsonObject{{QStringLiteral("install_id"), installID},
                                     {QStringLiteral("app_version"), appVersion}})
        .toJson(QJsonDocument::Compact);
}

QCoro::Task<OperatorAnswer> postInstallReport(QUrl endpoint) {
    OperatorRequest request;
    request.method = "POST";
    request.url = std::move(endpoint);
    request.headers = {{"Content-Type", "application/json"}, {statsKeyHeader, statsKey}};
    // The identifier is read or created here, so the first report is also what stores it.
    request.body = installReportBody(installIdentifier(), installedVersion());
    request.timeout = installReportTimeout;
    // 64 << 10 is 65536 bytes, in place of the request's 4 MiB default.
    request.maximumAnswerSize = 64 << 10;
    co_return co_await send(std::move(request));
}

QCoro::Task<> sendInstallReport(QUrl endpoint) {
    // Checked before postInstallReport, so installIdentifier, which may write the preferences,
    // never runs without an endpoint.
    if (endpoint.isEmpty())
        co_return;
    co_await postInstallReport(std::move(endpoint));
}

QCoro::Task<> sendInstallReport() {
    // The deployment is read at call time, so a change to the environment applies to the next
    // report.
    return sendInstallReport(Deployment::current().statsURL);
}

} // namespace kavo
