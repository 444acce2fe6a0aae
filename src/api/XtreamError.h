#pragma once

#include "model/Expected.h"
#include "model/Redaction.h"

#include <QString>

namespace kavo {

// Every failure of the panel client. The description is the Arabic text the screens show.
class XtreamError {
public:
    enum class Kind { badResponse, network, decoding, notConfigured, authFailed };

    static XtreamError badResponse(int statusCode) { return {Kind::badResponse, statusCode, {}}; }
    // The detail may quote the request's address: its password never stays in it.
    static XtreamError network(QString detail) {
        return {Kind::network, 0, redactSecrets(std::move(detail))};
    }
    static XtreamError decoding(QString detail) { return {Kind::decoding, 0, std::move(detail)}; }
    static XtreamError notConfigured() { return {Kind::notConfigured, 0, {}}; }
    static XtreamError authFailed() { return {Kind::authFailed, 0, {}}; }

    Kind kind() const { return m_kind; }
    int statusCode() const { return m_statusCode; }
    const QString& detail() const { return m_detail; }
    QString description() const;

    friend bool operator==(const XtreamError&, const XtreamError&) = default;

private:
    XtreamError(Kind kind, int statusCode, QString detail)
        : m_kind(kind)
        , m_statusCode(statusCode)
        , m_detail(std::move(detail)) {}

    Kind m_kind;
    int m_statusCode;
    QString m_detail;
};

template <typename T>
using XtreamResult = Expected<T, XtreamError>;

// Details the client itself puts into network errors.
namespace NetworkDetail {
inline const QString invalidAddress = QStringLiteral("عنوان غير صالح");
inline const QString noResponse = QStringLiteral("لا توجد استجابة");
inline const QString timedOut = QStringLiteral("انتهت مهلة الطلب.");
inline const QString tooLarge = QStringLiteral("حجم الاستجابة يتجاوز الحد المسموح به.");
// An https panel whose certificate is self-signed, expired or for another name: never accepted.
inline const QString untrustedCertificate =
    QStringLiteral("شهادة الأمان التي قدّمها السيرفر غير موثوقة أو منتهية الصلاحية.");
// Any other failure to set up the encrypted connection.
inline const QString secureConnectionFailed = QStringLiteral("تعذّر إنشاء اتصال آمن بالسيرفر.");
} // namespace NetworkDetail

} // namespace kavo
