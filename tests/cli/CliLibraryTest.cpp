// kavo-cli's library commands: the load phases as they happen, and the cached catalogue
// through the filter, from a fresh home against a real panel.

#include "CliRun.h"
#include "PanelProcess.h"
#include "QtPrinters.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kavo {
namespace {

using test::CliResult;
using test::PanelProcess;

// One temporary home per test. Commands within a test share the stored catalogue, favourites and
// servers.
class CliLibrary : public ::testing::Test {
protected:
    QProcessEnvironment environment(const QUrl& url) const {
        return test::freshHome(home.path(), url);
    }
    CliResult cli(const QStringList& arguments, const QUrl& url) const {
        return test::runCli(arguments, environment(url));
    }
    // Splits stdout into lines and drops empty ones, so the final newline adds no entry.
    static QStringList lines(const CliResult& result) {
        return QString::fromUtf8(result.out).split('\n', Qt::SkipEmptyParts);
    }

    QTemporaryDir home;
};

TEST_F(CliLibrary, StartAndSyncPrintEveryPhaseAndTheCounts) {
    const PanelProcess panel({"--live", "4", "--movies", "30", "--series", "5"});
    // A full download prints five loading lines, with fractions rising from 0.05 to 0.85, then
    // ready, then counts that match the panel's flags.
    const QStringList download{"loading 0.05 جارٍ تسجيل الدخول…",     "loading 0.15 جلب التصنيفات…",
                               "loading 0.35 جلب القنوات المباشرة…", "loading 0.6 جلب الأفلام…",
                               "loading 0.85 جلب المسلسلات…",        "ready",
                               "4 live channels, 30 films, 5 series"};
    const CliResult first = cli({"start"}, panel.url());
    ASSERT_EQ(first.exitCode, 0) << first.err.toStdString();
    // Only the first seven lines are compared, so any output after the counts is ignored.
    EXPECT_EQ(lines(first).mid(0, 7), download);

    const CliResult second = cli({"start"}, panel.url());
    // With the catalogue already cached, a second start prints ready and the counts without any
    // loading phase.
    EXPECT_EQ(lines(second).mid(0, 2),
              (QStringList{"ready", "4 live channels, 30 films, 5 series"}));

    const CliResult sync = cli({"sync"}, panel.url());
    // sync downloads everything again, so it prints the same seven lines even though a cache
    // exists.
    EXPECT_EQ(lines(sync).mid(0, 7), download);
}

TEST_F(CliLibrary, WithThePanelGoneSyncShowsTheCacheAndSaysSo) {
    // The address is kept outside the block. The panel stops when the block ends, but the later
    // sync can still aim at its old address.
    QUrl url;
    {
        const PanelProcess panel({"--movies", "3"});
        url = panel.url();
        ASSERT_EQ(cli({"start"}, url).exitCode, 0);
    }
    const CliResult sync = cli({"sync"}, url);
    EXPECT_EQ(sync.exitCode, 0);
    // With nothing answering, sync shows only the login phase, then reports the cached catalogue,
    // then ready, and still exits 0.
    EXPECT_EQ(lines(sync).mid(0, 3),
              (QStringList{"loading 0.05 جارٍ تسجيل الدخول…", "cached", "ready"}));
}

TEST_F(CliLibrary, ListAndSearchReadTheCachedCatalogueThroughTheFilter) {
    const PanelProcess panel({"--live", "20", "--movies", "120", "--series", "10"});
    // Stores the catalogue; the list and search commands below read only the stored copy.
    ASSERT_EQ(cli({"catalog", "--save"}, panel.url()).exitCode, 0);
    const QJsonArray all = cli({"list", "movies", "--json"}, panel.url()).json().array();
    ASSERT_EQ(all.size(), 120);
    // The default order must be ascending by searchKey.
    for (qsizetype i = 1; i < all.size(); ++i)
        EXPECT_LE(all[i - 1]["searchKey"].toString(), all[i]["searchKey"].toString());

    // The first film's category is certain to contain at least one film.
    const QString category = all[0]["categoryID"].toString();
    const QJsonArray ofCategory =
        cli({"list", "movies", "--category", category, "--sort", "newest", "--json"}, panel.url())
            .json()
            .array();
    ASSERT_FALSE(ofCategory.isEmpty());
    for (const QJsonValue& movie : ofCategory)
        EXPECT_EQ(movie["categoryID"].toString(), category);

    const QJsonArray channels = cli({"list", "live", "--json"}, panel.url()).json().array();
    const QString chosen = QString::number(channels[3].toObject()["id"].toInteger());
    // The toggle's result is not checked here; the favourites listing below verifies it.
    cli({"fav", "toggle", "live", chosen}, panel.url());
    const QJsonArray favourites =
        cli({"list", "live", "--sort", "favorites", "--json"}, panel.url()).json().array();
    // Sorting by favourites lists only favourites, so exactly the one toggled channel must come
    // back.
    ASSERT_EQ(favourites.size(), 1);
    EXPECT_EQ(favourites[0].toObject()["id"].toInteger(), chosen.toLongLong());

    // A query of a single space must return all three groups, with 40 of the 120 stored films.
    const QJsonObject hits = cli({"search", " ", "--json"}, panel.url()).json().object();
    EXPECT_EQ(hits.keys(), (QStringList{"channels", "movies", "series"}));
    EXPECT_EQ(hits["movies"].toArray().size(), 40);
    // An unknown sort value is a usage error with exit code 1.
    const CliResult badSort = cli({"list", "movies", "--sort", "rating"}, panel.url());
    EXPECT_EQ(badSort.exitCode, 1);
    EXPECT_TRUE(badSort.lastError().startsWith("usage:"));
}

TEST_F(CliLibrary, AnAppliedConfigurationReplacesTheManagedServers) {
    const PanelProcess panel({"--movies", "3"});
    QTemporaryDir directory;
    const QString file = directory.filePath("config.json");
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    // The configuration names one server, which must replace whatever the fresh home held.
    out.write(R"({"servers":[{"host":"http://operator.example","user":"u","name":"N"}]})");
    out.close();
    ASSERT_EQ(cli({"remote-config", "--file", file, "--apply"}, panel.url()).exitCode, 0);
    const QJsonArray servers = cli({"servers", "--json"}, panel.url()).json().array();
    ASSERT_EQ(servers.size(), 1);
    EXPECT_EQ(servers[0]["host"].toString(), "http://operator.example");
    // That sole server must also become the selected one.
    EXPECT_TRUE(servers[0]["selected"].toBool());
}

} // namespace
} // namespace kavo
