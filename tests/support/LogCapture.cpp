/*
 * Captured messages go into one file-scope list behind a mutex. The constructor installs the
 * collecting handler and empties the list, and the destructor puts back the handler that was there
 * before.
 */
#include "LogCapture.h"

#include <QMutex>
#include <algorithm>

namespace kavo::test {
namespace {

QMutex mutex;
QStringList captured;

// The message type and context are dropped, so has() matches the message text alone.
void collect(QtMsgType, const QMessageLogContext&, const QString& message) {
    const QMutexLocker lock(&mutex);
    captured.append(message);
}

} // namespace

LogCapture::LogCapture()
    : m_previous(qInstallMessageHandler(collect)) {
    const QMutexLocker lock(&mutex);
    captured.clear();
}

LogCapture::~LogCapture() {
    qInstallMessageHandler(m_previous);
}

QStringList LogCapture::lines() const {
    const QMutexLocker lock(&mutex);
    return captured;
}

bool LogCapture::has(const QString& prefix) const {
    const QStringList all = lines();
    return std::any_of(all.begin(), all.end(),
                       [&](const QString& line) { return line.startsWith(prefix); });
}

} // namespace kavo::test
