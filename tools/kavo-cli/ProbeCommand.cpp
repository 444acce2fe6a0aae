/*
 * Implements the probe command. It checks the address and the --seconds and --resume values, plays
 * the stream through StreamProbe until it signals finished, and prints the report as JSON or as
 * lines. The exit status is 1 when the player ended in error, else 0.
 */
#include "ProbeCommand.h"

#include "StreamProbe.h"

#include <QCoroSignal>

namespace kavo::cli {
namespace {

const QString usageText = QStringLiteral("probe URL [--seconds N] [--resume F] [--json]");

// An absent option yields the fallback. Text that does not parse, or falls outside low..high,
// yields nullopt. So "--seconds 0.05" is refused, while leaving out --seconds means 5.
std::optional<double> number(const std::optional<QString>& text, double fallback, double low,
                             double high) {
    if (!text)
        return fallback;
    bool ok = false;
    const double value = text->toDouble(&ok);
    if (!ok || value < low || value > high)
        return std::nullopt;
    return value;
}

QCoro::Task<int> runProbe(const CliContext& context) {
    const QStringList positional =
        context.positional({QStringLiteral("seconds"), QStringLiteral("resume")});
    if (positional.size() != 1)
        co_return fail(QStringLiteral("usage: kavo-cli ") + usageText);
    const QUrl url(positional.front(), QUrl::StrictMode);
    if (!url.isValid() || url.isRelative())
        co_return fail(QStringLiteral("not a stream address: ") + positional.front());
    const auto seconds = number(context.option(QStringLiteral("seconds")), 5, 0.1, 86400);
    if (!seconds)
        co_return fail(QStringLiteral("--seconds wants a number of seconds from 0.1 to 86400"));
    const auto resume = number(context.option(QStringLiteral("resume")), 0, 0, 1);
    if (!resume)
        co_return fail(QStringLiteral("--resume wants a fraction from 0 to 1"));

    StreamProbe probe(url, *resume);
    // Seconds become whole milliseconds, truncated: 2.5 gives 2500.
    probe.start(std::chrono::milliseconds(qint64(*seconds * 1000)));
    co_await qCoro(&probe, &StreamProbe::finished);
    const ProbeReport report = probe.finish();
    if (context.json)
        printLine(QString::fromUtf8(report.toJson()));
    else
        for (const QString& line : report.toLines())
            printLine(line);
    co_return report.hasError ? 1 : 0;
}

} // namespace

QList<Command> probeCommands() {
    return {{QStringLiteral("probe"), usageText, &runProbe}};
}

} // namespace kavo::cli
