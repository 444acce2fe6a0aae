/*
 * Checks that Deployment::current() takes the remote configuration URL, its key and the statistics
 * URL from environment variables. It also checks that keyFromHex accepts exactly 64 hexadecimal
 * digits and nothing else. The fixture saves and clears the three variables before each test and
 * restores them after, so the environment is left as each test found it.
 */
#include "settings/Deployment.h"

#include "QtPrinters.h"

#include <QHash>
#include <gtest/gtest.h>

namespace kavo {
namespace {

// Sets or clears the three variables for one test and restores them afterwards.
class DeploymentEnvironment : public ::testing::Test {
protected:
    void TearDown() override {
        // Only names that were set before are restored; the rest are unset, so values put by a
        // test do not leak into the next.
        for (const char* name : names) {
            if (saved.contains(name))
                qputenv(name, saved.value(name));
            else
                qunsetenv(name);
        }
    }
    void SetUp() override {
        for (const char* name : names) {
            if (qEnvironmentVariableIsSet(name))
                saved.insert(name, qgetenv(name));
            // Cleared even when it was unset, so each test starts from no value at all.
            qunsetenv(name);
        }
    }

    static constexpr const char* names[] = {"KAVO_REMOTE_CONFIG_URL", "KAVO_REMOTE_CONFIG_KEY",
                                            "KAVO_STATS_URL"};
    QHash<QByteArray, QByteArray> saved;
};

TEST_F(DeploymentEnvironment, EnvironmentOverridesTheBuild) {
    qputenv("KAVO_REMOTE_CONFIG_URL", "http://127.0.0.1:9/index.php");
    // Surrounding whitespace and upper-case digits are tolerated; toHex below compares in lower
    // case.
    qputenv("KAVO_REMOTE_CONFIG_KEY",
            " 603DEB1015CA71BE2B73AEF0857D77811F352C073B6108D72D9810A30914DFF4\n");
    qputenv("KAVO_STATS_URL", "https://stats.example/stats.php");
    const Deployment deployment = Deployment::current();
    EXPECT_EQ(deployment.remoteConfigURL, QUrl("http://127.0.0.1:9/index.php"));
    EXPECT_EQ(deployment.remoteConfigKey.toHex(),
              "603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
    EXPECT_EQ(deployment.statsURL, QUrl("https://stats.example/stats.php"));
}

TEST_F(DeploymentEnvironment, EmptyOrBrokenValuesMeanNoEndpointAndNoKey) {
    // An empty URL, a key too short for 64 digits and a URL with a space each yield an empty value
    // rather than a partial one.
    qputenv("KAVO_REMOTE_CONFIG_URL", "");
    qputenv("KAVO_REMOTE_CONFIG_KEY", "603deb");
    qputenv("KAVO_STATS_URL", "http://exa mple.com/stats.php");
    const Deployment deployment = Deployment::current();
    EXPECT_TRUE(deployment.remoteConfigURL.isEmpty());
    EXPECT_TRUE(deployment.remoteConfigKey.isEmpty());
    EXPECT_TRUE(deployment.statsURL.isEmpty());
}

TEST(DeploymentKey, SixtyFourHexadecimalDigits) {
    EXPECT_EQ(keyFromHex(QString(64, u'a')), QByteArray(32, char(0xaa)));
    EXPECT_FALSE(keyFromHex(QString(63, u'a')));
    EXPECT_FALSE(keyFromHex(QString(65, u'a')));
    EXPECT_FALSE(keyFromHex(QString(62, u'a') + "zz"));
    // The embedded space leaves 64 characters that are not all digits, so the key is refused.
    EXPECT_FALSE(keyFromHex(QString(31, u'a') + " " + QString(32, u'a')));
    EXPECT_FALSE(keyFromHex(""));
}

} // namespace
} // namespace kavo
