/*
 * Reads the command line into LaunchOptions and offers raw argv helpers meant for use before the
 * application object exists. parseLaunchOptions declares every option, parses once, and then
 * checks each option that was set. A bad option records a message but checking goes on, so when
 * several are wrong the message of the last failed check is kept. The help text is returned in the
 * error field as well.
 */
#include "LaunchOptions.h"

#include <QCommandLineParser>
#include <QRegularExpression>
#include <cstring>

namespace kavo::app {

ParsedLaunch parseLaunchOptions(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Kavo: live TV, films and series from Xtream-compatible panels."));
    parser.addHelpOption();
    const QCommandLineOption version(QStringLiteral("version"),
                                     QStringLiteral("Print the version and quit."));
    const QCommandLineOption screenshot(
        QStringLiteral("screenshot"),
        QStringLiteral("Render the window into FILE (PNG) once it is ready, then quit."),
        QStringLiteral("FILE"));
    const QCommandLineOption size(QStringLiteral("size"),
                                  QStringLiteral("Window size as WIDTHxHEIGHT."),
                                  QStringLiteral("WxH"));
    const QCommandLineOption theme(QStringLiteral("theme"),
                                   QStringLiteral("light or dark, for this run only."),
                                   QStringLiteral("THEME"));
    const QCommandLineOption tab(
        QStringLiteral("tab"), QStringLiteral("The tab shown first, 1 to 5."), QStringLiteral("N"));
    const QCommandLineOption settle(
        QStringLiteral("settle"),
        QStringLiteral("Milliseconds to wait for images before a screenshot (default 1500)."),
        QStringLiteral("MS"));
    const QCommandLineOption play(QStringLiteral("play"),
                                  QStringLiteral("Open straight into the player with URL."),
                                  QStringLiteral("URL"));
    const QCommandLineOption title(QStringLiteral("title"),
                                   QStringLiteral("The player's title, with --play."),
                                   QStringLiteral("T"));
    const QCommandLineOption kind(QStringLiteral("kind"),
                                  QStringLiteral("live, movie or series, with --play (default "
                                                 "movie)."),
                                  QStringLiteral("KIND"));
    const QCommandLineOption contentID(
        QStringLiteral("content-id"),
        QStringLiteral("The id plays and the resume position are kept under, with --play."),
        QStringLiteral("N"));
    parser.addOptions(
        {version, screenshot, size, theme, tab, settle, play, title, kind, contentID});

    ParsedLaunch parsed;
    // Unknown options or a missing value end parsing here, with the default options and the
    // parser's message.
    if (!parser.parse(arguments)) {
        parsed.error = parser.errorText();
        return parsed;
    }
    // Help comes back as the error text, so the caller prints it and stops the same way it does
    // for a mistake.
    if (parser.isSet(QStringLiteral("help"))) {
        parsed.error = parser.helpText();
        return parsed;
    }
    LaunchOptions& options = parsed.options;
    options.showVersion = parser.isSet(version);
    options.screenshotFile = parser.value(screenshot);
    // Two to five digits each side: "1280x800" gives QSize(1280, 800), while "1x1" or "1280X800"
    // is refused.
    if (parser.isSet(size)) {
        const auto match =
            QRegularExpression(QStringLiteral("^(\\d{2,5})x(\\d{2,5})$")).match(parser.value(size));
        if (!match.hasMatch())
            parsed.error = QStringLiteral("--size wants WIDTHxHEIGHT, such as 1280x800");
        else
            options.windowSize = QSize(match.captured(1).toInt(), match.captured(2).toInt());
    }
    // The value is stored before it is checked, so an invalid theme stays in options next to the
    // error.
    if (parser.isSet(theme)) {
        options.theme = parser.value(theme);
        if (options.theme != u"light" && options.theme != u"dark")
            parsed.error = QStringLiteral("--theme is light or dark");
    }
    // The user counts tabs from 1 and options from 0: --tab 3 becomes 2.
    if (parser.isSet(tab)) {
        bool ok = false;
        const int number = parser.value(tab).toInt(&ok);
        if (!ok || number < 1 || number > 5)
            parsed.error = QStringLiteral("--tab is a number from 1 to 5");
        else
            options.tab = number - 1;
    }
    if (parser.isSet(settle)) {
        bool ok = false;
        // A non-number makes toInt return 0 with ok false, so the error is set even though 0
        // itself is allowed.
        options.settleMs = parser.value(settle).toInt(&ok);
        if (!ok || options.settleMs < 0)
            parsed.error = QStringLiteral("--settle is a number of milliseconds");
    }
    // title, kind and content-id are read only together with --play; without it they are ignored.
    if (parser.isSet(play)) {
        options.playURL = QUrl(parser.value(play));
        if (!options.playURL.isValid() || options.playURL.isRelative())
            parsed.error =
                QStringLiteral("--play wants an address such as http://host/movie/1.mp4");
        options.playTitle = parser.value(title);
        if (parser.isSet(kind))
            options.playKind = parser.value(kind);
        // This runs even without --kind and tests the default "movie", which passes.
        if (options.playKind != u"live" && options.playKind != u"movie" &&
            options.playKind != u"series")
            parsed.error = QStringLiteral("--kind is live, movie or series");
        // ok starts true, so an absent --content-id keeps 0 without an error.
        bool ok = true;
        if (parser.isSet(contentID))
            options.playContentID = parser.value(contentID).toLongLong(&ok);
        if (!ok)
            parsed.error = QStringLiteral("--content-id is a number");
    }
    return parsed;
}

QStringList commandLine(int argc, char** argv) {
    QStringList arguments;
    // Each argument is decoded in the locale's 8-bit encoding.
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}

std::vector<char*> argumentsForQt(int argc, char** argv) {
    std::vector<char*> kept;
    for (int i = 0; i < argc; ++i) {
        // Index 0, the program name, is always kept. An exact "--title" drops itself and the word
        // after it, and when it is last, ++i ends the loop. "--title=T" is one argument and is
        // kept.
        if (i > 0 && std::strcmp(argv[i], "--title") == 0) {
            ++i;
            continue;
        }
        kept.push_back(argv[i]);
    }
    return kept;
}

bool wantsScreenshot(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        // 13 is the length of "--screenshot=", so both "--screenshot FILE" and "--screenshot=FILE"
        // count.
        if (std::strcmp(argv[i], "--screenshot") == 0 ||
            std::strncmp(argv[i], "--screenshot=", 13) == 0)
            return true;
    }
    return false;
}

bool wantsVersion(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        // Only the exact "--version" counts, matching the single form that parseLaunchOptions
        // accepts.
        if (std::strcmp(argv[i], "--version") == 0)
            return true;
    }
    return false;
}

} // namespace kavo::app
