// Saving a catalogue when the file system refuses more bytes: the previous catalogue, the
// favourites, the history and the servers stay whole, one "[Kavo] " line says why, and a save
// after space returns succeeds. Two ways to refuse bytes: a small tmpfs filled almost to the
// brim (where mounting is permitted, as for root), and a file-size limit (everywhere).

#include "CliRun.h"
#include "PanelProcess.h"
#include "QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTcpServer>
#include <QTemporaryDir>
#include <SQLiteCpp/SQLiteCpp.h>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/statvfs.h>

namespace kavo {
namespace {

using test::CliResult;
using test::PanelProcess;

quint16 freePort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

// The diagnostics' own texts, without the logging category that may lead them ("kavo.db: ").
QStringList kavoLines(const QByteArray& err) {
    QStringList lines;
    for (const QByteArray& line : err.split('\n')) {
        const qsizetype start = line.indexOf("[Kavo] ");
        if (start == 0 || (start > 0 && line.left(start).endsWith(": ")))
            lines.append(QString::fromUtf8(line.mid(start)));
    }
    return lines;
}

// Where the data lives and how its file system is made to refuse bytes.
class RefusingDisk {
public:
    virtual ~RefusingDisk() = default;
    // Empty when this machine cannot do it.
    virtual QString prepare(const QString& dataHome) = 0;
    virtual void refuse(const QString& dataHome) = 0;
    virtual void giveSpaceBack(const QString& dataHome) = 0;
    // Runs in the child that saves while bytes are refused.
    virtual std::function<void()> childSetup() const { return {}; }
};

// A 4 MB tmpfs, filled with a filler file until 32 KB are left: enough to open the database,
// far too little for a catalogue.
class FullTmpfs final : public RefusingDisk {
public:
    ~FullTmpfs() override {
        if (!m_mounted.isEmpty())
            ::umount2(m_mounted.toLocal8Bit().constData(), MNT_DETACH);
    }
    QString prepare(const QString& dataHome) override {
        QDir().mkpath(dataHome);
        if (::mount("tmpfs", dataHome.toLocal8Bit().constData(), "tmpfs", 0, "size=4m") != 0)
            return {};
        m_mounted = dataHome;
        return dataHome;
    }
    void refuse(const QString& dataHome) override {
        struct statvfs space {};
        ASSERT_EQ(::statvfs(dataHome.toLocal8Bit().constData(), &space), 0);
        const qint64 free = qint64(space.f_bavail) * qint64(space.f_frsize);
        QFile filler(fillerPath(dataHome));
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly));
        ASSERT_EQ(filler.write(QByteArray(free - 32 * 1024, 'f')), free - 32 * 1024);
    }
    void giveSpaceBack(const QString& dataHome) override {
        ASSERT_TRUE(QFile::remove(fillerPath(dataHome)));
    }

private:
    static QString fillerPath(const QString& dataHome) { return dataHome + "/filler"; }
    QString m_mounted;
};

// No file may grow past the database's size and 16 KB: the catalogue's write-ahead log cannot.
class FileSizeLimit final : public RefusingDisk {
public:
    QString prepare(const QString& dataHome) override { return dataHome; }
    void refuse(const QString& dataHome) override {
        const QString database = dataHome + "/app.kavo.client/Database/db.sqlite";
        ASSERT_TRUE(QFile::exists(database));
        m_limit = QFileInfo(database).size() + 16 * 1024;
    }
    void giveSpaceBack(const QString&) override { m_limit = 0; }
    std::function<void()> childSetup() const override {
        if (m_limit == 0)
            return {};
        return [limit = rlim_t(m_limit)] {
            // Past the limit a write fails with EFBIG instead of ending the process.
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit fileSize{limit, limit};
            ::setrlimit(RLIMIT_FSIZE, &fileSize);
        };
    }

private:
    qint64 m_limit = 0;
};

struct Refusal {
    const char* name;
    std::unique_ptr<RefusingDisk> (*make)();
};

void PrintTo(const Refusal& refusal, std::ostream* out) {
    *out << refusal.name;
}

class FullDisk : public ::testing::TestWithParam<Refusal> {
protected:
    CliResult cli(const QStringList& arguments, const std::function<void()>& childSetup = {}) {
        QProcessEnvironment env = test::freshHome(home.path(), QUrl(panelURL));
        env.insert("XDG_DATA_HOME", dataHome);
        return test::runCli(arguments, env, childSetup);
    }
    // What a user would miss: the cached catalogue, favourites, history and servers.
    QList<QByteArray> remembered() {
        QList<QByteArray> outputs;
        for (const QStringList& command :
             {QStringList{"cache", "load", "--json"}, QStringList{"fav", "list", "--json"},
              QStringList{"history", "--json"}, QStringList{"servers", "--json"}}) {
            const CliResult result = cli(command);
            EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
            outputs.append(result.out);
        }
        return outputs;
    }
    void expectWholeDatabase() {
        SQLite::Database db((dataHome + "/app.kavo.client/Database/db.sqlite").toStdString(),
                            SQLite::OPEN_READONLY);
        EXPECT_EQ(db.execAndGet("PRAGMA integrity_check").getString(), "ok");
    }

    QTemporaryDir home;
    QString dataHome = home.filePath("data");
    QString panelURL;
};

TEST_P(FullDisk, KeepsEverythingSavedAndSavesOnceSpaceReturns) {
    const std::unique_ptr<RefusingDisk> disk = GetParam().make();
    if (disk->prepare(dataHome).isEmpty())
        GTEST_SKIP() << GetParam().name << " is not permitted on this machine";
    const QString port = QString::number(freePort());
    panelURL = "http://127.0.0.1:" + port;

    QList<QByteArray> before;
    {
        const PanelProcess small(
            {"--port", port, "--live", "4", "--movies", "12", "--series", "3"});
        ASSERT_TRUE(small.isRunning());
        ASSERT_EQ(cli({"catalog", "--save"}).exitCode, 0);
        ASSERT_EQ(cli({"fav", "toggle", "movie", "42"}).exitCode, 0);
        ASSERT_EQ(cli({"watch", "live", "7"}).exitCode, 0);
        ASSERT_EQ(cli({"resume", "movie", "42", "0.5"}).exitCode, 0);
        before = remembered();
        ASSERT_EQ(QJsonDocument::fromJson(before[0])["movies"].toArray().size(), 12);
    }
    const PanelProcess large(
        {"--port", port, "--live", "300", "--movies", "900", "--series", "200", "--seed", "2"});
    ASSERT_TRUE(large.isRunning());

    disk->refuse(dataHome);
    const CliResult refused = cli({"catalog", "--save"}, disk->childSetup());
    EXPECT_EQ(refused.exitCode, 1);
    const QStringList logged = kavoLines(refused.err);
    ASSERT_EQ(logged.size(), 1) << refused.err.toStdString();
    EXPECT_TRUE(logged.first().startsWith("[Kavo] catalog write failed: "))
        << logged.first().toStdString();
    EXPECT_TRUE(refused.lastError().startsWith("not saved: ")) << refused.lastError().toStdString();
    expectWholeDatabase();
    EXPECT_EQ(remembered(), before);

    disk->giveSpaceBack(dataHome);
    const CliResult saved = cli({"catalog", "--save", "--json"});
    ASSERT_EQ(saved.exitCode, 0) << saved.err.toStdString();
    EXPECT_TRUE(kavoLines(saved.err).isEmpty());
    expectWholeDatabase();
    const QList<QByteArray> after = remembered();
    EXPECT_EQ(QJsonDocument::fromJson(after[0]), QJsonDocument::fromJson(saved.out));
    EXPECT_NE(after[0], before[0]);
    EXPECT_EQ(after.mid(1), before.mid(1));
}

INSTANTIATE_TEST_SUITE_P(
    Ways, FullDisk,
    ::testing::Values(Refusal{"tmpfs", [] { return std::unique_ptr<RefusingDisk>(new FullTmpfs); }},
                      Refusal{"file_size_limit",
                              [] { return std::unique_ptr<RefusingDisk>(new FileSizeLimit); }}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace kavo
