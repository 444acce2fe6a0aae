#pragma once

#include "model/Records.h"
#include "model/ServerConfig.h"
#include "settings/RemoteConfig.h"

#include <QList>
#include <QLocale>
#include <QString>
#include <optional>

namespace kavo::ui {

// The channel links the settings screen lists: the configuration's when it carries a list,
// else the cached ones, else the built-in ones; only links whose address is an absolute URL
// (something can open it outside the application).
QList<ChannelLink> channelLinksToShow(const std::optional<RemoteConfig>& config,
                                      const std::optional<QList<ChannelLink>>& cached,
                                      const QList<ChannelLink>& builtIn);

struct LabeledValue {
    QString label;
    QString value;

    friend bool operator==(const LabeledValue&, const LabeledValue&) = default;
};

// The account rows: none unless a server is selected, it is the user's own (not managed) and
// the account is known; the expiry row only when the panel gave a date, as a medium date.
QList<LabeledValue> accountRows(const std::optional<ServerConfig>& selected,
                                const std::optional<AccountInfo>& account, const QLocale& locale);

} // namespace kavo::ui
