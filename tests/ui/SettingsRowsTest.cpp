// The settings screen's channel links and account rows.
#include "ui/state/SettingsRows.h"

#include <gtest/gtest.h>

namespace kavo::ui {
namespace {

// These built-in links are passed to every case. The cases show them only when there is neither a
// configuration nor a cached list.
const QList<ChannelLink> builtIn{
    {"one", "https://t.me/one"}, {"two", "https://t.me/two"}, {"three", "https://t.me/three"}};

RemoteConfig configWith(bool hasChannelList, QList<ChannelLink> channels) {
    RemoteConfig config;
    config.hasChannelList = hasChannelList;
    config.channels = std::move(channels);
    return config;
}

// Each case gives the fetched configuration, if any, and the cached links, if any. A configuration
// with a list wins even when that list is empty. One without a list falls back to the cache, and
// an empty cache also stays empty.
struct LinkCase {
    const char* name;
    std::optional<RemoteConfig> config;
    std::optional<QList<ChannelLink>> cached;
    QStringList expectedNames;
};

class ChannelLinksTest : public ::testing::TestWithParam<LinkCase> {};

// Only names are compared, so each case checks which links are chosen and their order.
TEST_P(ChannelLinksTest, ChosenList) {
    QStringList names;
    for (const ChannelLink& link :
         channelLinksToShow(GetParam().config, GetParam().cached, builtIn))
        names.append(link.name);
    EXPECT_EQ(names, GetParam().expectedNames);
}

// In the last case, addresses with spaces, an empty address and a relative path are dropped, while
// a tg: address is kept. Each case is named after its name field.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChannelLinksTest,
    ::testing::Values(
        LinkCase{
            "FirstLaunchShowsTheBuiltInLinks", std::nullopt, std::nullopt, {"one", "two", "three"}},
        LinkCase{"TheConfigurationsListWins",
                 configWith(true, {{"op", "https://op.example/c"}}),
                 QList<ChannelLink>{{"old", "https://old.example"}},
                 {"op"}},
        LinkCase{"AConfigurationWithoutAListKeepsTheCachedLinks",
                 configWith(false, {}),
                 QList<ChannelLink>{{"old", "https://old.example"}},
                 {"old"}},
        LinkCase{"AnEmptyListHidesTheSection",
                 configWith(true, {}),
                 QList<ChannelLink>{{"old", "https://old.example"}},
                 {}},
        LinkCase{"AnEmptyCachedListStaysEmpty", std::nullopt, QList<ChannelLink>{}, {}},
        LinkCase{"AddressesThatDoNotParseGetNoRow",
                 configWith(true, {{"spaces", "not a url"},
                                   {"empty", ""},
                                   {"relative", "channel/1"},
                                   {"good", "tg://resolve?domain=kavo"}}),
                 std::nullopt,
                 {"good"}}),
    [](const auto& info) { return info.param.name; });

// Each call gets a fresh random id; between cases only the managed flag varies.
ServerConfig server(bool managed) {
    ServerConfig config;
    config.id = QUuid::createUuid();
    config.name = "demo";
    config.isManaged = managed;
    return config;
}

// One active of two allowed connections shows as the row value "1/2".
AccountInfo account(std::optional<QDateTime> expiry) {
    AccountInfo info;
    info.username = "demo";
    info.status = "Active";
    info.expiryDate = std::move(expiry);
    info.activeConnections = 1;
    info.maxConnections = 2;
    return info;
}

TEST(AccountRows, ThreeRowsWithoutAnExpiryDate) {
    const QList<LabeledValue> rows =
        accountRows(server(false), account(std::nullopt), QLocale::c());
    const QList<LabeledValue> expected{
        {"المستخدم", "demo"}, {"الحالة", "Active"}, {"الاتصالات", "1/2"}};
    EXPECT_EQ(rows, expected);
}

TEST(AccountRows, FourRowsWithTheExpiryAsAMediumDate) {
    // With QLocale::c() the medium date format gives "5 Jan 2027". The expiry row comes third,
    // before the connections row.
    const QDateTime expiry(QDate(2027, 1, 5), QTime(12, 0));
    const QList<LabeledValue> rows = accountRows(server(false), account(expiry), QLocale::c());
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows[2], (LabeledValue{"ينتهي في", "5 Jan 2027"}));
    EXPECT_EQ(rows[3].label, "الاتصالات");
}

// A managed server, no selected server, and no account each give an empty list.
TEST(AccountRows, NoneForAManagedServerNoServerOrNoAccount) {
    EXPECT_TRUE(accountRows(server(true), account(std::nullopt), QLocale::c()).isEmpty());
    EXPECT_TRUE(accountRows(std::nullopt, account(std::nullopt), QLocale::c()).isEmpty());
    EXPECT_TRUE(accountRows(server(false), std::nullopt, QLocale::c()).isEmpty());
}

} // namespace
} // namespace kavo::ui
