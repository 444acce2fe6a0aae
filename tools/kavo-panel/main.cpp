/*
 * Parses the command line and runs one of three modes in order of precedence: writing an XMLTV
 * file, writing answer files into a directory, or serving the panel until the event loop quits.
 */
#include "AnswerFiles.h"
#include "GeneratedMediaProvider.h"
#include "OperatorPages.h"
#include "Panel.h"
#include "PanelOptions.h"
#include "TerminationSignals.h"
#include "XmltvFile.h"

#include <QCoreApplication>
#include <cstdio>

using namespace kavo::panel;

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("kavo-panel"));

    // The outcome holds either text to print or the parsed options; error text exits with 2, any
    // other text (such as help) exits with 0.
    const OptionsOutcome outcome = parseOptions(QCoreApplication::arguments());
    if (const auto* text = std::get_if<QString>(&outcome.value)) {
        std::fprintf(outcome.isError ? stderr : stdout, "%s\n", qPrintable(*text));
        return outcome.isError ? 2 : 0;
    }
    const auto& options = std::get<PanelOptions>(outcome.value);

    // An XMLTV target wins over a write directory; either mode exits with 1 on failure without
    // starting the server.
    if (!options.xmltvFile.isEmpty()) {
        const QString error = writeXmltvFile(options);
        if (!error.isEmpty()) {
            std::fprintf(stderr, "kavo-panel: %s\n", qPrintable(error));
            return 1;
        }
        return 0;
    }

    if (!options.writeDirectory.isEmpty()) {
        const QString error = writeAnswerFiles(options, options.writeDirectory);
        if (!error.isEmpty()) {
            std::fprintf(stderr, "kavo-panel: %s\n", qPrintable(error));
            return 1;
        }
        return 0;
    }

    quitOnTerminationSignals();
    const QString mediaDirectory =
        options.mediaDirectory.isEmpty() ? TestMedia::defaultDirectory() : options.mediaDirectory;
    Panel panel(options, std::make_unique<GeneratedMediaProvider>(options.shape, mediaDirectory));
    if (const QString error = panel.start(); !error.isEmpty()) {
        std::fprintf(stderr, "kavo-panel: cannot listen: %s\n", qPrintable(error));
        return 1;
    }
    // Operator pages are added only once listening has succeeded.
    addOperatorPages(panel.router(), options.operatorPages);
    std::printf("kavo-panel listening on %s\n", qPrintable(panel.baseURL()));
    // Flushed so the listening line reaches a pipe before the event loop blocks.
    std::fflush(stdout);
    return app.exec();
}
