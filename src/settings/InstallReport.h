#pragma once

#include "OperatorHttp.h"

#include <QByteArray>
#include <QCoroTask>
#include <QString>
#include <QUrl>
#include <chrono>

namespace kavo {

// The statistics report: this installation's identifier and the application's version,
// posted to the operator's statistics endpoint.

inline constexpr char installIDKey[] = "pel.installID";
// Shared with the endpoint, which accepts only reports that carry it.
inline constexpr char statsKeyHeader[] = "X-PEL-Stats-Key";
inline constexpr char statsKey[] = "a1b2c3d4e5f60718293a4b5c6d7e8f90";
inline constexpr std::chrono::seconds installReportTimeout{12};

// The version this build reports and compares updates against: the project's version, or
// "1.0" when the build has none.
QString installedVersion();

// A random UUID in upper-case text, made the first time and kept in the preferences under
// "pel.installID"; an empty stored value is replaced.
QString installIdentifier();

// {"install_id":…,"app_version":…}, compact.
QByteArray installReportBody(const QString& installID, const QString& appVersion);

// Posts one report and gives what came of it, for a person who asked.
QCoro::Task<OperatorAnswer> postInstallReport(QUrl endpoint);
// Posts one report and waits for the answer, whose outcome is ignored: nothing is examined,
// logged or retried. An empty endpoint sends nothing and leaves the identifier alone.
QCoro::Task<> sendInstallReport(QUrl endpoint);
// To the deployment's statistics endpoint.
QCoro::Task<> sendInstallReport();

} // namespace kavo
