/*
 * Starts kavo-panel with "--port 0" ahead of the caller's arguments and reads its first output
 * line to learn the address it listens on. isRunning is true only if that line parsed. The
 * destructor asks the panel to stop, then kills it.
 */
#include "PanelProcess.h"

#include <QDeadlineTimer>
#include <algorithm>
#include <csignal>
#include <sys/prctl.h>

namespace kavo::test {

PanelProcess::PanelProcess(const QStringList& arguments, int startPatienceMs) {
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // A test that crashes must not leave its panel running (and holding its output open).
    m_process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
    m_process.start(executable(),
                    QStringList{QStringLiteral("--port"), QStringLiteral("0")} + arguments);
    const QDeadlineTimer deadline(startPatienceMs);
    QByteArray line;
    // Reads until a whole line arrives or the deadline passes. Each wait gets at least 1 ms,
    // because a value of 0 would not wait at all and -1 would wait forever.
    while (!line.endsWith('\n') && !deadline.hasExpired()) {
        if (!m_process.waitForReadyRead(int(std::max<qint64>(1, deadline.remainingTime()))))
            break;
        line += m_process.readLine();
    }
    const QByteArray prefix = "kavo-panel listening on ";
    // Any other first line, or none, leaves m_url invalid.
    if (line.startsWith(prefix))
        m_url = QUrl(QString::fromUtf8(line.mid(prefix.size()).trimmed()));
}

PanelProcess::~PanelProcess() {
    m_process.terminate();
    // After a polite terminate, the panel gets five seconds to exit before it is killed.
    if (!m_process.waitForFinished(5000))
        m_process.kill();
}

QUrl PanelProcess::faultURL(const QString& spec) const {
    QUrl url = m_url;
    url.setPath(QStringLiteral("/fault/") + spec);
    return url;
}

QString PanelProcess::executable() {
    return QStringLiteral(KAVO_PANEL_PATH);
}

} // namespace kavo::test
