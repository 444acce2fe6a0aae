/*
 * Implements the lenient readers behind every configuration value. text turns any non-null JSON
 * value into text and takes the first key with a non-empty result; flag and integer coerce numbers
 * and texts; link parses an address strictly. Numbers are read through QJsonValue::toVariant, so
 * integers that Qt holds as 64-bit values are not rounded through a double.
 */
#include "ConfigValues.h"

#include "model/LenientReaders.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>
#include <cmath>

namespace kavo::configValues {
namespace {

QString plainText(const QJsonValue& value) {
    switch (value.type()) {
    case QJsonValue::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Double: {
        // Integers keep every digit; other numbers take their shortest exact form.
        const QVariant number = value.toVariant();
        // A whole number beyond 2^53 keeps its exact digits here, where the double path could
        // alter the last ones.
        if (number.typeId() == QMetaType::LongLong)
            return QString::number(number.toLongLong());
        // The shortest form that reads back as the same double: 0.1 gives "0.1", not its longer
        // exact expansion.
        return QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
    }
    case QJsonValue::Array:
        return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    case QJsonValue::Object:
        return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Null:
    case QJsonValue::Undefined:
        // Null and missing values give empty text, which text() treats as absent.
        break;
    }
    return {};
}

std::optional<qint64> truncated(double number) {
    // 2^63 is exact in a double; everything below it in magnitude fits once truncated.
    constexpr double limit = 9223372036854775808.0;
    if (!std::isfinite(number) || number >= limit || number < -limit)
        return std::nullopt;
    return qint64(std::trunc(number));
}

} // namespace

QString text(const QJsonObject& object, const QStringList& keys, const QString& fallback) {
    for (const QString& key : keys) {
        // An empty string is skipped like a missing member, so "" under the first key lets a later
        // key or the fallback win.
        if (const QString value = plainText(object.value(key)); !value.isEmpty())
            return value;
    }
    return fallback;
}

bool flag(const QJsonObject& object, const QString& key, bool fallback) {
    const QJsonValue value = object.value(key);
    switch (value.type()) {
    case QJsonValue::Bool:
        return value.toBool();
    case QJsonValue::Double:
        // 0 and -0 give false, and 0.5 gives true.
        return value.toDouble() != 0;
    case QJsonValue::String: {
        const QString lowered = value.toString().toLower();
        // Any other text, including "no", "0" or the empty text, gives false rather than the
        // fallback.
        return lowered == u"1" || lowered == u"true" || lowered == u"yes" || lowered == u"on";
    }
    default:
        return fallback;
    }
}

qint64 integer(const QJsonObject& object, const QString& key, qint64 fallback) {
    const QJsonValue value = object.value(key);
    if (value.isDouble()) {
        const QVariant number = value.toVariant();
        if (number.typeId() == QMetaType::LongLong)
            return number.toLongLong();
        // A non-integral number is truncated toward zero when it fits: 7.9 gives 7, -7.9 gives -7,
        // and 1e19 gives the fallback.
        return truncated(value.toDouble()).value_or(fallback);
    }
    if (value.isString()) {
        const QByteArray digits = value.toString().toUtf8();
        // The view points into digits, which outlives the call.
        return parseStrictInteger(std::string_view(digits.constData(), size_t(digits.size())))
            .value_or(fallback);
    }
    return fallback;
}

std::optional<QUrl> link(const QString& text) {
    const QUrl url(text, QUrl::StrictMode);
    if (text.isEmpty() || !url.isValid())
        return std::nullopt;
    return url;
}

} // namespace kavo::configValues
