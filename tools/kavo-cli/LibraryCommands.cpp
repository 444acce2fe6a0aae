#include "LibraryCommands.h"

#include "library/LibraryViewModel.h"

#include <QCoroSignal>

namespace kavo::cli {
namespace {

QString phaseLine(const LoadPhase& phase) {
    switch (phase.kind) {
    case LoadPhase::Kind::idle:
        return QStringLiteral("idle");
    case LoadPhase::Kind::loading:
        return QStringLiteral("loading ") + QString::number(phase.progress) + u' ' + phase.message;
    case LoadPhase::Kind::ready:
        return QStringLiteral("ready");
    case LoadPhase::Kind::failed:
        return QStringLiteral("failed ") + phase.message;
    }
    return {};
}

// Prints every published phase as it happens, and "cached" when the cache stands in.
void follow(LibraryViewModel& library) {
    QObject::connect(&library, &LibraryViewModel::phaseChanged, &library,
                     [&library] { printLine(phaseLine(library.phase())); });
    QObject::connect(&library, &LibraryViewModel::usingCachedDataChanged, &library, [&library] {
        if (library.usingCachedData())
            printLine(QStringLiteral("cached"));
    });
}

int finish(const LibraryViewModel& library) {
    printLine(QStringLiteral("%1 live channels, %2 films, %3 series")
                  .arg(library.liveChannels()->size())
                  .arg(library.movies()->size())
                  .arg(library.seriesList()->size()));
    printLine(QStringLiteral("%1 live categories, %2 film categories, %3 series categories")
                  .arg(library.liveCategories()->size())
                  .arg(library.movieCategories()->size())
                  .arg(library.seriesCategories()->size()));
    return library.phase().kind == LoadPhase::Kind::failed ? 1 : 0;
}

QCoro::Task<int> runStart(const CliContext&) {
    LibraryViewModel library(SettingsStore::shared(), LocalStore::shared());
    follow(library);
    co_await library.startIfNeeded();
    while (library.isRefreshing())
        co_await qCoro(&library, &LibraryViewModel::refreshingChanged);
    co_return finish(library);
}

QCoro::Task<int> runSync(const CliContext&) {
    LibraryViewModel library(SettingsStore::shared(), LocalStore::shared());
    follow(library);
    co_await library.retry();
    co_return finish(library);
}

} // namespace

QList<Command> libraryCommands() {
    return {
        {QStringLiteral("start"), QStringLiteral("start"), &runStart},
        {QStringLiteral("sync"), QStringLiteral("sync"), &runSync},
    };
}

} // namespace kavo::cli
