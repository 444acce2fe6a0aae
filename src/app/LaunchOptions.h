#pragma once

#include <QSize>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <optional>
#include <vector>

namespace kavo::app {

// What the command line asks of the application.
struct LaunchOptions {
    // Render the window into this PNG once it is ready, then quit.
    QString screenshotFile;
    QSize windowSize;
    // "light" or "dark": the appearance for this run only.
    QString theme;
    // 0 to 4: the tab shown first.
    int tab = 0;
    // How long to let images arrive before a screenshot, in milliseconds.
    int settleMs = 1500;

    // Open straight into the player.
    QUrl playURL;
    QString playTitle;
    QString playKind = QStringLiteral("movie");
    qint64 playContentID = 0;

    bool showVersion = false;
};

// The options, or the message that explains what is wrong with the arguments.
struct ParsedLaunch {
    LaunchOptions options;
    QString error;
};

// `arguments` as the application received them, the program's name first.
ParsedLaunch parseLaunchOptions(const QStringList& arguments);

// The command line as text, read before the application object exists: Qt takes some
// arguments for itself and leaves them out of QCoreApplication::arguments().
QStringList commandLine(int argc, char** argv);
// The arguments to give the application object: all but the player's title. Under X11 Qt
// takes `-title` and `--title` with the word after it as the window's title, which would
// leave the player without one and the window without its name.
std::vector<char*> argumentsForQt(int argc, char** argv);

// Whether the arguments ask for a screenshot, read before any application object exists.
bool wantsScreenshot(int argc, char** argv);
// Whether the arguments ask for the version, which is told without a display.
bool wantsVersion(int argc, char** argv);

} // namespace kavo::app
