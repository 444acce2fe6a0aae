/*
 * Supplies the default screen texts of the remote configuration and converts channel lists to and
 * from JSON arrays of objects with "name" and "url".
 */
#include "RemoteConfig.h"

#include <QJsonObject>

namespace kavo {

QString AppControlConfig::defaultDisabledMessage() {
    return QStringLiteral("التطبيق متوقف مؤقتاً. تابعنا على قناتنا للمزيد.");
}

QString AppControlConfig::defaultUpdateMessage() {
    return QStringLiteral("يتوفّر إصدار جديد من التطبيق.");
}

QString PromoConfig::defaultTitle() {
    return QStringLiteral("هل استمتعت بالمشاهدة؟");
}

QString PromoConfig::defaultMessage() {
    return QStringLiteral("لتطبيقات أكثر وأقوى انضم لقناتنا");
}

QString PromoConfig::defaultButtonTitle() {
    return QStringLiteral("انضم للقناة");
}

QJsonArray toJson(const QList<ChannelLink>& links) {
    QJsonArray array;
    for (const ChannelLink& link : links)
        array.append(
            QJsonObject{{QStringLiteral("name"), link.name}, {QStringLiteral("url"), link.url}});
    return array;
}

std::optional<QList<ChannelLink>> channelLinksFromJson(const QJsonArray& array) {
    QList<ChannelLink> links;
    // Indexing a value that is not an object yields undefined, so reading both keys before the
    // object check still ends in rejection.
    for (const QJsonValue& element : array) {
        const QJsonValue name = element[QLatin1String("name")];
        const QJsonValue url = element[QLatin1String("url")];
        // One bad element rejects the whole array rather than being skipped:
        // [{"name":"A","url":"u"}, 5] gives nothing.
        if (!element.isObject() || !name.isString() || !url.isString())
            return std::nullopt;
        links.append({name.toString(), url.toString()});
    }
    // An empty array gives an empty list, not nothing.
    return links;
}

} // namespace kavo
