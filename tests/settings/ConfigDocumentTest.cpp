/*
 * Exercises decodeRemoteConfig on plain JSON bodies. A bare array is a server list, an object
 * supplies app, promo, servers and channels sections, and anything else yields no configuration.
 * The decode helper always passes the same 32-byte key, so envelope cases here can only fail to
 * open. decodeOK records a failure and falls back to a default RemoteConfig so later expectations
 * still run. The section tests pin each key's lookup order and default text, and managed() builds
 * the ServerConfig a decoded entry must equal.
 */
#include "settings/ConfigDocument.h"

#include "QtPrinters.h"
#include "model/StableServerID.h"

#include <gtest/gtest.h>

namespace kavo {
namespace {

std::optional<RemoteConfig> decode(const QByteArray& body) {
    return decodeRemoteConfig(body, QByteArray(32, '\0'));
}

// EXPECT_TRUE rather than ASSERT is used so that a failed decode still returns defaults and the
// caller's comparisons report the difference.
RemoteConfig decodeOK(const QByteArray& body) {
    const auto config = decode(body);
    EXPECT_TRUE(config) << body.toStdString();
    return config.value_or(RemoteConfig());
}

// A top-level array is read as the servers list itself, so even an empty one sets hasServerList
// while every other field stays at its default.
TEST(ConfigDocument, AnEmptyArrayIsAnEmptyServerList) {
    RemoteConfig expected;
    expected.hasServerList = true;
    EXPECT_EQ(decodeOK("[]"), expected);
    EXPECT_EQ(decodeOK("  [ ]\n"), expected);
}

// hasServerList is set only when servers is an array whose every element is an object; null, an
// object or an array with a stray number leaves the stored list alone. Channels follow the same
// rule: one string element rejects the list.
TEST(ConfigDocument, ServersMemberDecidesWhetherTheListIsReplaced) {
    EXPECT_TRUE(decodeOK(R"({"servers":[]})").hasServerList);
    EXPECT_FALSE(decodeOK(R"({})").hasServerList);
    EXPECT_FALSE(decodeOK(R"({"servers":null})").hasServerList);
    EXPECT_FALSE(decodeOK(R"({"servers":{"host":"h","user":"u"}})").hasServerList);
    EXPECT_FALSE(decodeOK(R"({"servers":[{"host":"h","user":"u"},7]})").hasServerList);
    EXPECT_TRUE(decodeOK(R"({"channels":[]})").hasChannelList);
    EXPECT_FALSE(decodeOK(R"({"channels":["https://t.me/x"]})").hasChannelList);
}

TEST(ConfigDocument, AnEmptyObjectGivesEveryDefault) {
    // Unknown members, and app or promo sections of the wrong type, are ignored rather than
    // rejecting the document, so the result equals a default RemoteConfig.
    const RemoteConfig config = decodeOK(R"({"other":1,"app":[],"promo":"yes"})");
    EXPECT_EQ(config, RemoteConfig());
    EXPECT_TRUE(config.app.enabled);
    EXPECT_EQ(config.app.disabledMessage, "التطبيق متوقف مؤقتاً. تابعنا على قناتنا للمزيد.");
    EXPECT_EQ(config.app.updateMessage, "يتوفّر إصدار جديد من التطبيق.");
    EXPECT_TRUE(config.app.latestVersion.isEmpty() && config.app.updateURL.isEmpty());
    EXPECT_FALSE(config.app.forceUpdate);
    EXPECT_FALSE(config.promo.enabled);
    EXPECT_EQ(config.promo.intervalMinutes, 30);
    EXPECT_EQ(config.promo.title, "هل استمتعت بالمشاهدة؟");
    EXPECT_EQ(config.promo.message, "لتطبيقات أكثر وأقوى انضم لقناتنا");
    EXPECT_EQ(config.promo.buttonTitle, "انضم للقناة");
    EXPECT_TRUE(config.promo.url.isEmpty());
}

TEST(ConfigDocument, WhatIsNotAConfigurationGivesNothing) {
    // Empty, non-JSON, truncated and scalar bodies fail. So does an array holding a non-object or
    // a nested array, and a number too large for a double.
    for (const QByteArray& body :
         {QByteArray(), QByteArray("not json"), QByteArray("{\"app\":"), QByteArray("7"),
          QByteArray("\"text\""), QByteArray("null"), QByteArray("[{}, 1]"), QByteArray("[[]]"),
          QByteArray("{\"a\":1e999}")})
        EXPECT_FALSE(decode(body)) << body.toStdString();
}

TEST(ConfigDocument, AppSectionReadsItsKeysInOrder) {
    // Text flags are read without regard to case: no is false, and YES and yes are true. Without a
    // message the disabled message keeps its default.
    const RemoteConfig paused = decodeOK(R"({"app":{"enabled":"no"}})");
    EXPECT_FALSE(paused.app.enabled);
    EXPECT_EQ(paused.app.disabledMessage, AppControlConfig::defaultDisabledMessage());
    EXPECT_TRUE(decodeOK(R"({"app":{"enabled":"YES"}})").app.enabled);
    EXPECT_TRUE(decodeOK(R"({"app":{"enabled":"yes"}})").app.enabled);

    // Here message gives the disabled text and the empty disabled_message does not override it.
    // The key version gives the latest version, update_url is taken before url, and the text true
    // sets forceUpdate.
    const AppControlConfig app = decodeOK(R"({"app":{"enabled":0,"message":"صيانة",
        "disabled_message":"","version":"2.1","update_url":"https://x.example/app",
        "url":"https://ignored.example","update_message":"حدّث","force_update":"true"}})")
                                     .app;
    EXPECT_FALSE(app.enabled);
    EXPECT_EQ(app.disabledMessage, "صيانة");
    EXPECT_EQ(app.latestVersion, "2.1");
    EXPECT_EQ(app.updateURL, "https://x.example/app");
    EXPECT_EQ(app.updateMessage, "حدّث");
    EXPECT_TRUE(app.forceUpdate);

    // A numeric latest_version is kept as its text, 1.5 giving "1.5", and url serves as the update
    // link when update_url is absent.
    EXPECT_EQ(decodeOK(R"({"app":{"latest_version":1.5,"url":"u"}})").app.latestVersion, "1.5");
    EXPECT_EQ(decodeOK(R"({"app":{"latest_version":1.5,"url":"u"}})").app.updateURL, "u");
}

TEST(ConfigDocument, PromoSectionReadsItsKeysInOrder) {
    // interval_minutes accepts integer text; text that is not a number keeps the 30-minute
    // default.
    EXPECT_EQ(decodeOK(R"({"promo":{"interval_minutes":"45"}})").promo.intervalMinutes, 45);
    EXPECT_EQ(decodeOK(R"({"promo":{"interval_minutes":"soon"}})").promo.intervalMinutes, 30);
    // A fractional interval truncates toward zero, so 12.7 gives 12. An empty message falls back
    // to the default, and link supplies the url.
    const PromoConfig promo =
        decodeOK(R"({"promo":{"enabled":1,"interval_minutes":12.7,"title":"عنوان","message":"",
            "button":"اضغط","link":"https://t.me/kavo"}})")
            .promo;
    EXPECT_TRUE(promo.enabled);
    EXPECT_EQ(promo.intervalMinutes, 12);
    EXPECT_EQ(promo.title, "عنوان");
    EXPECT_EQ(promo.message, PromoConfig::defaultMessage());
    EXPECT_EQ(promo.buttonTitle, "اضغط");
    EXPECT_EQ(promo.url, "https://t.me/kavo");
    // button_title is read before button, and url before link, so the first of each pair wins.
    EXPECT_EQ(decodeOK(R"({"promo":{"button_title":"أ","button":"ب","url":"u","link":"l"}})")
                  .promo.buttonTitle,
              "أ");
}

// Builds the entry the decoder should produce: an id from stableServerID of host, a bar and user,
// and both trailing flags true.
ServerConfig managed(const QString& name, const QString& host, const QString& user,
                     const QString& password) {
    return {stableServerID(host + u'|' + user), name, host, user, password, true, true};
}

TEST(ConfigDocument, ServerEntries) {
    // An entry needs both a host and a user; one with only either, or with hidden read as true, is
    // dropped. Keys are matched in several spellings and cases, a trailing space in the host is
    // kept, numbers become text, and an empty name falls through to the next name key or to a
    // default name.
    const RemoteConfig config = decodeOK(R"({"servers":[
        {"host":"http://a.example:8080","user":"ali"},
        {"host":"http://only-host.example"},
        {"username":"only-user"},
        {"url":"http://b.example/ ","USERNAME":"bo","PASSWORD":"pw","title":"الثاني"},
        {"server":"c.example","username":"cy","pass":"x","name":"","server_name":"S3"},
        {"host_url":"http://d.example","user":"dee","hidden":true},
        {"HOST_URL":"http://e.example","user":"eve","hidden":"no","NAME":"E"},
        {"host":8080,"user":7}
    ]})");
    EXPECT_TRUE(config.hasServerList);
    const QList<ServerConfig> expected{
        managed("سيرفر", "http://a.example:8080", "ali", ""),
        managed("الثاني", "http://b.example/ ", "bo", "pw"),
        managed("S3", "c.example", "cy", "x"),
        managed("E", "http://e.example", "eve", ""),
        managed("سيرفر", "8080", "7", ""),
    };
    EXPECT_EQ(config.servers, expected);
    // The same host and user name always give the same id, whatever the rest.
    EXPECT_EQ(decodeOK(R"([{"host":"http://a.example:8080","user":"ali","name":"X"}])")
                  .servers.front()
                  .id,
              expected.front().id);
}

TEST(ConfigDocument, ChannelEntries) {
    // A channel needs a name from name or title and a url from url or link that parses as a link.
    // Empty texts fall through to the next key, hidden entries are dropped, and the entries that
    // remain keep their order.
    const RemoteConfig config = decodeOK(R"({"channels":[
        {"name":"قناتنا","url":"https://t.me/kavo"},
        {"title":"B","link":"https://b.example"},
        {"NAME":"C","URL":"tg://resolve?domain=kavo"},
        {"name":"hidden","url":"https://h.example","hidden":"on"},
        {"name":"no address"},
        {"url":"https://no-name.example"},
        {"name":"bad","url":"not a url"},
        {"name":"","title":"D","url":"","link":"https://d.example"}
    ]})");
    EXPECT_TRUE(config.hasChannelList);
    const QList<ChannelLink> expected{{"قناتنا", "https://t.me/kavo"},
                                      {"B", "https://b.example"},
                                      {"C", "tg://resolve?domain=kavo"},
                                      {"D", "https://d.example"}};
    EXPECT_EQ(config.channels, expected);
}

// An envelope is recognised only by an upper-case alg and text iv, tag and data; anything short of
// that is decoded as an ordinary object.
TEST(ConfigDocument, AnObjectThatIsNoEnvelopeReadsAsAConfiguration) {
    // Lower-case "alg", a missing member or a member that is not text: not an envelope.
    EXPECT_EQ(decodeOK(R"({"alg":"aes-256-gcm","iv":"AAAA","tag":"AAAA","data":"AAAA"})"),
              RemoteConfig());
    EXPECT_EQ(decodeOK(R"({"alg":"AES-256-GCM","iv":"AAAA","tag":"AAAA"})"), RemoteConfig());
    // Because a near-envelope is read as a plain document, its other sections still apply, here
    // turning the app off.
    EXPECT_EQ(decodeOK(R"({"alg":"AES-256-GCM","iv":"AAAA","tag":"AAAA","data":7,
                           "app":{"enabled":false}})")
                  .app.enabled,
              false);
    // A real envelope that does not open gives nothing.
    EXPECT_FALSE(decode(R"({"alg":"AES-256-GCM","iv":"AAAAAAAAAAAAAAAA",
                            "tag":"AAAAAAAAAAAAAAAAAAAAAA==","data":"AAAA"})"));
}

} // namespace
} // namespace kavo
