/*
 * Sets up an isolated place for a benchmark to run the application. LargePanel starts a panel
 * process serving the large catalogue. BenchHome makes a temporary home with a private runtime
 * directory and an environment that points the application at that panel with demo credentials.
 * The expected order is: start the panel, build the home from its URL, call enter() so this
 * process adopts that environment, then call loadLibrary(). loadLibrary() builds the library over
 * the shared stores and blocks until the catalogue is ready, so every benchmark starts from a
 * loaded catalogue or exits.
 */
#include "BenchHome.h"

#include "library/LibraryViewModel.h"
#include "persistence/LocalStore.h"
#include "settings/SettingsStore.h"

#include <QCoreApplication>
#include <QCoroTask>
#include <QDir>
#include <QFile>
#include <cstdio>
#include <cstdlib>

namespace kavo::bench {

QString siblingExecutable(const QString& name) {
    return QCoreApplication::applicationDirPath() + u'/' + name;
}

LargePanel::LargePanel()
    : m_panel({QStringLiteral("--large")}, 120'000) {
    // A panel that failed to start is fatal, so every benchmark can assume a live server behind
    // the URL.
    if (!m_panel.isRunning()) {
        std::fprintf(stderr, "kavo-panel --large did not start\n");
        std::exit(1);
    }
}

BenchHome::BenchHome(const QUrl& panel)
    : m_panel(panel) {
    // Qt wants the runtime directory private to the user, as the desktop makes it.
    QDir(m_directory.path()).mkpath(QStringLiteral("runtime"));
    // Owner read, write and execute only (mode 0700), which is what the runtime directory needs.
    QFile::setPermissions(runtimeDirectory(),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

QString BenchHome::runtimeDirectory() const {
    return m_directory.filePath(QStringLiteral("runtime"));
}

QProcessEnvironment BenchHome::environment() const {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // With HOME set to the temporary directory, settings and stores resolve inside it rather than
    // the user's real home.
    environment.insert(QStringLiteral("HOME"), m_directory.path());
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDirectory());
    // Dropping the XDG base directories makes their defaults follow the new HOME, so an inherited
    // value cannot lead outside the temporary home.
    for (const char* variable : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
        environment.remove(QString::fromLatin1(variable));
    environment.insert(QStringLiteral("PEL_HOST_URL"), m_panel.toString());
    environment.insert(QStringLiteral("PEL_USERNAME"), QStringLiteral("demo"));
    environment.insert(QStringLiteral("PEL_PASSWORD"), QStringLiteral("demo"));
    // No operator's configuration: nothing gates the start but the catalogue.
    environment.remove(QStringLiteral("KAVO_REMOTE_CONFIG_URL"));
    environment.remove(QStringLiteral("KAVO_STATS_URL"));
    return environment;
}

void BenchHome::enter() const {
    // Only the variables that environment() removes or sets are applied here; the rest already
    // match, because environment() starts from this process's own system environment.
    const QProcessEnvironment wanted = environment();
    for (const char* variable : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME",
                                 "KAVO_REMOTE_CONFIG_URL", "KAVO_STATS_URL"})
        qunsetenv(variable);
    for (const char* variable :
         {"HOME", "XDG_RUNTIME_DIR", "PEL_HOST_URL", "PEL_USERNAME", "PEL_PASSWORD"})
        qputenv(variable, wanted.value(QString::fromLatin1(variable)).toUtf8());
}

std::unique_ptr<LibraryViewModel> loadLibrary() {
    auto library =
        std::make_unique<LibraryViewModel>(SettingsStore::shared(), LocalStore::shared());
    // waitFor runs an event loop until the start coroutine finishes; any phase other than ready
    // ends the process with the phase's message.
    QCoro::waitFor(library->startIfNeeded());
    if (library->phase().kind != LoadPhase::Kind::ready) {
        std::fprintf(stderr, "the catalogue did not load: %s\n",
                     qPrintable(library->phase().message));
        std::exit(1);
    }
    return library;
}

} // namespace kavo::bench
