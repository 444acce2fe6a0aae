/*
 * Saves the channel list as compact JSON bytes under channelLinksKey, and reads it back. Loading
 * gives nothing when the stored value is neither bytes nor text, is not valid JSON or is not an
 * array; otherwise it hands the array to channelLinksFromJson.
 */
#include "ChannelLinkCache.h"

#include <QJsonDocument>

namespace kavo {

void storeChannelLinks(QSettings& preferences, const QList<ChannelLink>& links) {
    preferences.setValue(QLatin1String(channelLinksKey),
                         QJsonDocument(toJson(links)).toJson(QJsonDocument::Compact));
}

std::optional<QList<ChannelLink>> loadChannelLinks(const QSettings& preferences) {
    const QVariant value = preferences.value(QLatin1String(channelLinksKey));
    if (value.typeId() != QMetaType::QByteArray && value.typeId() != QMetaType::QString)
        return std::nullopt;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(value.toByteArray(), &error);
    if (error.error != QJsonParseError::NoError || !document.isArray())
        return std::nullopt;
    return channelLinksFromJson(document.array());
}

} // namespace kavo
