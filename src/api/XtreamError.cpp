/*
 * Turns an error into the text the screens show: each kind has a fixed sentence, with the status
 * code added for badResponse and the detail added for network and decoding.
 */
#include "XtreamError.h"

namespace kavo {

QString XtreamError::description() const {
    switch (m_kind) {
    case Kind::badResponse:
        return QStringLiteral("استجابة غير متوقعة من السيرفر (") + QString::number(m_statusCode) +
               QStringLiteral(").");
    case Kind::network:
        return QStringLiteral("تعذّر الاتصال بالسيرفر: ") + m_detail;
    case Kind::decoding:
        return QStringLiteral("تعذّرت قراءة بيانات السيرفر: ") + m_detail;
    case Kind::notConfigured:
        return QStringLiteral("لم يتم إعداد بيانات الدخول.");
    case Kind::authFailed:
        return QStringLiteral("فشل تسجيل الدخول. تحقق من بيانات الاشتراك.");
    }
    // Every enumerator returns above; this point is reached only with a value outside the enum.
    Q_UNREACHABLE();
    return {};
}

} // namespace kavo
