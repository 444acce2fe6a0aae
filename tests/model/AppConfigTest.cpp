/*
 * Tests the server configuration layer: host normalisation with its placeholder fallback,
 * configurations made from a server entry, the derived server id, built-in servers assembled from
 * the environment and the bundle dictionary, bundle file reading, and the JSON form of a server.
 * Environment variables prefixed PEL_ override the matching bundle keys, even when they are empty,
 * while the second server comes from the bundle alone. Server ids here are stableServerID of the
 * host and the username joined by a bar, so changing either one changes the id.
 */
#include "model/AppConfig.h"

#include "Fixtures.h"
#include "QtPrinters.h"
#include "model/StableServerID.h"

#include <QFile>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kavo {
namespace {

TEST(HostNormalisation, TrimsDropsOneSlashAndFallsBackToThePlaceholder) {
    struct Case {
        QString host;
        QString expected;
    };
    // Surrounding whitespace is trimmed, including non-breaking and em spaces, and exactly one
    // trailing slash is dropped, so "//" keeps one. Empty or unparseable hosts, and a lone "/"
    // once its slash is gone, give the placeholder.
    const Case cases[] = {
        {"http://panel.example.com:8080", "http://panel.example.com:8080"},
        {"  http://panel.example.com:8080/ \n", "http://panel.example.com:8080"},
        {"http://panel.example.com//", "http://panel.example.com/"},
        {"http://panel.example.com/iptv/", "http://panel.example.com/iptv"},
        {QStringLiteral("\u00A0\thttp://p.example\u2003"), "http://p.example"},
        {"", "http://127.0.0.1"},
        {"   ", "http://127.0.0.1"},
        {"/", "http://127.0.0.1"},
        {"http://bad host", "http://127.0.0.1"},
        {"panel.example.com", "panel.example.com"}, // relative, still a configuration
    };
    for (const Case& c : cases)
        EXPECT_EQ(normalizedHost(c.host).toString(), c.expected) << c.host.toStdString();
    // The placeholder has no path, so its text carries no trailing slash.
    EXPECT_TRUE(placeholderAddress().path().isEmpty());
}

TEST(AppConfigFromServer, NormalisesTheHostOnlyAndNeedsBothCredentials) {
    const ServerConfig server{
        QUuid::createUuid(), "S", " http://h.example/ ", " user ", "p w", false, false};
    const AppConfig config = AppConfig::fromServer(server);
    EXPECT_EQ(config.hostURL.toString(), "http://h.example");
    // Only the host is normalised; the username and password keep their spaces.
    EXPECT_EQ(config.username, " user ");
    EXPECT_EQ(config.password, "p w");
    EXPECT_TRUE(config.isConfigured());
    // A configuration needs both a username and a password that are not empty.
    EXPECT_FALSE((AppConfig{config.hostURL, "u", ""}).isConfigured());
    EXPECT_FALSE((AppConfig{config.hostURL, "", "p"}).isConfigured());
    EXPECT_FALSE(AppConfig::empty().isConfigured());
    EXPECT_EQ(AppConfig::empty().hostURL, placeholderAddress());
}

TEST(StableServerID, FirstSixteenBytesOfTheDigest) {
    // The expected texts are fixed, so any change to the derivation, which would change every
    // stored id, fails here.
    EXPECT_EQ(uuidText(stableServerID("http://127.0.0.1|")),
              "F21256E0-3AE4-8C4F-1071-141C013C3AE2");
    EXPECT_EQ(uuidText(stableServerID("http://panel.example.com:8080|demo")),
              "64CD9581-4820-A6CB-2D58-F41121A655FC");
    // The same input gives the same id, and a different username gives a different one.
    EXPECT_EQ(stableServerID("a|b"), stableServerID("a|b"));
    EXPECT_NE(stableServerID("a|b"), stableServerID("a|c"));
}

// Builds the environment from nothing rather than from the process's own, so the real environment
// cannot leak into the tests.
QProcessEnvironment
environmentWith(std::initializer_list<std::pair<const char*, const char*>> vars) {
    QProcessEnvironment environment;
    for (const auto& [name, value] : vars)
        environment.insert(QLatin1String(name), QString::fromUtf8(value));
    return environment;
}

TEST(BuiltInServers, WithNothingConfiguredThereIsOnePlaceholderServer) {
    const auto servers = builtInServers(QProcessEnvironment(), {});
    ASSERT_EQ(servers.size(), 1);
    const ServerConfig& first = servers[0];
    EXPECT_EQ(first.host, "http://127.0.0.1");
    EXPECT_EQ(first.id, stableServerID("http://127.0.0.1|"));
    EXPECT_EQ(first.name, QStringLiteral("السيرفر الأول"));
    EXPECT_TRUE(first.username.isEmpty() && first.password.isEmpty());
    EXPECT_TRUE(first.isBuiltIn && first.isManaged);
}

// An empty PEL_USERNAME still beats the bundle's user, which leaves the configuration
// unconfigured. The password is not in the environment, so the bundle's is used.
TEST(BuiltInServers, EnvironmentWinsOverTheBundleFileEvenWhenEmpty) {
    const BundleDictionary bundle{{"HOST_URL", "http://bundle.example"},
                                  {"USERNAME", "bundle-user"},
                                  {"PASSWORD", "bundle-pass"}};
    const auto environment =
        environmentWith({{"PEL_HOST_URL", "  http://env.example:8080/ "}, {"PEL_USERNAME", ""}});
    const AppConfig config = bundleConfiguration(environment, bundle);
    EXPECT_EQ(config.hostURL.toString(), "http://env.example:8080");
    EXPECT_EQ(config.username, "");
    EXPECT_EQ(config.password, "bundle-pass");
    EXPECT_FALSE(config.isConfigured());

    const auto servers = builtInServers(environment, bundle);
    // The id uses the normalised environment host and the empty username.
    EXPECT_EQ(servers[0].id, stableServerID("http://env.example:8080|"));
}

TEST(BuiltInServers, SecondServerNeedsAllThreeValuesNonEmpty) {
    const BundleDictionary complete{
        {"HOST_URL_2", " http://two.example/ "}, {"USERNAME_2", "u2"}, {"PASSWORD_2", "p2"}};
    const auto two = builtInServers(QProcessEnvironment(), complete);
    ASSERT_EQ(two.size(), 2);
    EXPECT_EQ(two[1].name, QStringLiteral("السيرفر الثاني"));
    // The second server's host is not normalised, and its id is built from the raw text.
    EXPECT_EQ(two[1].host, " http://two.example/ "); // kept as written
    EXPECT_EQ(two[1].id, stableServerID(" http://two.example/ |u2"));
    EXPECT_TRUE(two[1].isBuiltIn && two[1].isManaged);

    BundleDictionary named = complete;
    named.insert("NAME_2", "");
    // An empty NAME_2 is used as the name instead of the default.
    EXPECT_EQ(builtInServers(QProcessEnvironment(), named)[1].name, "");

    BundleDictionary emptyPassword = complete;
    emptyPassword.insert("PASSWORD_2", "");
    // If any one of the three values is empty, there is no second server.
    EXPECT_EQ(builtInServers(QProcessEnvironment(), emptyPassword).size(), 1);

    // The environment never supplies the second server.
    const auto environment = environmentWith(
        {{"PEL_HOST_URL_2", "http://x"}, {"PEL_USERNAME_2", "u"}, {"PEL_PASSWORD_2", "p"}});
    EXPECT_EQ(builtInServers(environment, {}).size(), 1);
}

class BundleFile : public ::testing::Test {
protected:
    QString write(const QByteArray& contents) {
        const QString path = directory.filePath("Config.plist");
        QFile file(path);
        // Truncate makes each write replace the previous contents at the same path.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(contents);
        return path;
    }
    QTemporaryDir directory;
};

TEST_F(BundleFile, KeepsTextEntriesOnly) {
    const QString path = write(R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0"><dict>
  <key>HOST_URL</key><string>http://bundle.example</string>
  <key>USERNAME</key><string>مستخدم</string>
  <key>HOST_URL_2</key><integer>7</integer>
  <key>USERNAME_2</key><string>u2</string>
  <key>PASSWORD_2</key><string>p2</string>
  <key>FLAG</key><true/>
  <key>NESTED</key><dict><key>A</key><string>b</string></dict>
</dict></plist>)");
    // Integer, boolean and nested dictionary values are dropped; only string entries remain.
    const BundleDictionary dictionary = readBundleFile(path);
    EXPECT_EQ(dictionary, (BundleDictionary{{"HOST_URL", "http://bundle.example"},
                                            {"USERNAME", QStringLiteral("مستخدم")},
                                            {"USERNAME_2", "u2"},
                                            {"PASSWORD_2", "p2"}}));
    // HOST_URL_2 is a number, so there is no second server.
    EXPECT_EQ(builtInServers(QProcessEnvironment(), dictionary).size(), 1);
}

TEST_F(BundleFile, UnreadableFilesGiveNothing) {
    EXPECT_TRUE(readBundleFile(directory.filePath("missing.plist")).isEmpty());
    EXPECT_TRUE(readBundleFile(write("not a property list")).isEmpty());
    EXPECT_TRUE(readBundleFile(write(R"(<?xml version="1.0"?><plist version="1.0">
        <array><string>x</string></array></plist>)"))
                    .isEmpty());
    // 2 << 20 is 2,097,152 bytes of spaces, which also reads as nothing.
    EXPECT_TRUE(readBundleFile(write(QByteArray(2 << 20, ' '))).isEmpty());
}

// Found by fuzzing: libplist aborts the process when it hands out a dictionary key holding a
// NUL byte, as this damaged binary property list has.
TEST_F(BundleFile, AKeyHoldingANulByteDoesNotEndTheProcess) {
    const QByteArray damaged = test::fixture("plist/key_with_nul_byte.plist");
    ASSERT_TRUE(damaged.startsWith("bplist00"));
    const BundleDictionary dictionary = readBundleFile(write(damaged));
    // Whatever the damaged file yields, every surviving key is one of the seven known names.
    for (auto it = dictionary.cbegin(); it != dictionary.cend(); ++it)
        EXPECT_TRUE(QStringList({"HOST_URL", "USERNAME", "PASSWORD", "HOST_URL_2", "USERNAME_2",
                                 "PASSWORD_2", "NAME_2"})
                        .contains(it.key()))
            << it.key().toStdString();
    EXPECT_EQ(builtInServers(QProcessEnvironment(), dictionary).size(), 1);
}

TEST(ServerConfigJson, RoundTripsAndRequiresEveryKey) {
    const ServerConfig server{
        stableServerID("x"), QStringLiteral("سيرفر"), "http://h", "u", "p", true, false};
    const QJsonObject json = toJson(server);
    // QJsonObject keeps its keys sorted, so all seven appear in alphabetical order.
    EXPECT_EQ(json.keys(), (QStringList{"host", "id", "isBuiltIn", "isManaged", "name", "password",
                                        "username"}));
    EXPECT_EQ(json["id"].toString(), uuidText(server.id));
    EXPECT_EQ(serverConfigFromJson(json), server);

    // Removing any one key makes decoding fail.
    for (const QString& key : json.keys()) {
        QJsonObject missing = json;
        missing.remove(key);
        EXPECT_FALSE(serverConfigFromJson(missing)) << key.toStdString();
    }
    QJsonObject badID = json;
    badID["id"] = "not-a-uuid";
    EXPECT_FALSE(serverConfigFromJson(badID));
    QJsonObject badFlag = json;
    // A number where a boolean is expected also fails.
    badFlag["isManaged"] = 1;
    EXPECT_FALSE(serverConfigFromJson(badFlag));
}

} // namespace
} // namespace kavo
