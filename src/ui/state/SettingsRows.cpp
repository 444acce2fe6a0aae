/*
 * Pure helpers for the settings screen: one chooses which channel links to list, and the other
 * builds the account rows from the selected server and the account info.
 */
#include "SettingsRows.h"

#include <QUrl>

namespace kavo::ui {
namespace {

bool opensOutside(const QString& address) {
    // StrictMode makes malformed addresses invalid instead of tolerating them, and relative
    // addresses are dropped as well.
    const QUrl url(address, QUrl::StrictMode);
    return url.isValid() && !url.isRelative();
}

} // namespace

QList<ChannelLink> channelLinksToShow(const std::optional<RemoteConfig>& config,
                                      const std::optional<QList<ChannelLink>>& cached,
                                      const QList<ChannelLink>& builtIn) {
    // A configuration whose hasChannelList is false falls through to the cache, even if its
    // channels list has entries.
    const QList<ChannelLink>& chosen = config && config->hasChannelList ? config->channels
                                       : cached                         ? *cached
                                                                        : builtIn;
    QList<ChannelLink> links;
    for (const ChannelLink& link : chosen) {
        if (opensOutside(link.url))
            links.append(link);
    }
    return links;
}

QList<LabeledValue> accountRows(const std::optional<ServerConfig>& selected,
                                const std::optional<AccountInfo>& account, const QLocale& locale) {
    // Empty when no server is selected, when the server is managed, or when the account info is
    // missing.
    if (!selected || selected->isManaged || !account)
        return {};
    QList<LabeledValue> rows{{QStringLiteral("المستخدم"), account->username},
                             {QStringLiteral("الحالة"), account->status}};
    if (account->expiryDate) {
        rows.append(
            {QStringLiteral("ينتهي في"), locale.toString(account->expiryDate->toLocalTime().date(),
                                                         QStringLiteral("d MMM yyyy"))});
    }
    // Shown as active/maximum, for example 1/2.
    rows.append({QStringLiteral("الاتصالات"), QString::number(account->activeConnections) + u'/' +
                                                  QString::number(account->maxConnections)});
    return rows;
}

} // namespace kavo::ui
