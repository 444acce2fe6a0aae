#pragma once

#include <QStringList>
#include <QtMessageHandler>

namespace kavo::test {

// Collects the messages logged while it lives, instead of printing them.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    QStringList lines() const;
    // Whether a line starts with `prefix`.
    bool has(const QString& prefix) const;

private:
    QtMessageHandler m_previous;
};

} // namespace kavo::test
