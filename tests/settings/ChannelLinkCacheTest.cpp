/*
 * Checks that channel links round-trip through storeChannelLinks and loadChannelLinks as compact
 * JSON bytes in list order. It also checks that an absent or malformed stored value loads as an
 * empty optional rather than a partial list.
 */
#include "settings/ChannelLinkCache.h"

#include "QtPrinters.h"
#include "SettingsTestSupport.h"
#include "model/Preferences.h"

#include <gtest/gtest.h>

namespace kavo {
namespace {

TEST(ChannelLinkCache, KeepsTheListAsJsonBytes) {
    // The scope is held for the whole body, because each openPreferences() call must see what the
    // previous one wrote.
    const test::TemporaryPreferences scope;
    const QList<ChannelLink> links{{"قناتنا", "https://t.me/kavo"}, {"B", "https://b.example"}};
    storeChannelLinks(*openPreferences(), links);
    EXPECT_EQ(loadChannelLinks(*openPreferences()), links);
    EXPECT_EQ(
        openPreferences()->value(channelLinksKey).toByteArray(),
        R"([{"name":"قناتنا","url":"https://t.me/kavo"},{"name":"B","url":"https://b.example"}])");
    // An empty list stored this way loads as a present, empty list, unlike the absent key in the
    // next test.
    storeChannelLinks(*openPreferences(), {});
    EXPECT_EQ(loadChannelLinks(*openPreferences()), QList<ChannelLink>());
}

TEST(ChannelLinkCache, MissingOrUnreadableIsNothing) {
    const test::TemporaryPreferences scope;
    const auto preferences = openPreferences();
    EXPECT_FALSE(loadChannelLinks(*preferences));
    for (const QVariant& stored :
         {QVariant(QByteArray("not json")), QVariant(QByteArray(R"({"name":"a","url":"b"})")),
          QVariant(QByteArray(R"([{"name":"a"}])")),
          QVariant(QByteArray(R"([{"name":"a","url":7}])")),
          QVariant(QByteArray(R"([{"name":"a","url":"b"},"c"])")), QVariant(42)}) {
        preferences->setValue(channelLinksKey, stored);
        // Each value fails at a different level: not JSON, an object instead of an array, a
        // missing or non-text url, a non-object element, or a value that is not bytes. One bad
        // element rejects the whole list.
        EXPECT_FALSE(loadChannelLinks(*preferences)) << stored.toString().toStdString();
    }
}

} // namespace
} // namespace kavo
