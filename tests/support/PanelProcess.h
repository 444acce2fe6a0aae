#pragma once

#include <QProcess>
#include <QStringList>
#include <QUrl>

namespace kavo::test {

// A real kavo-panel on a free loopback port for the length of a test (or a benchmark).
class PanelProcess {
public:
    // Waits up to `startPatienceMs` for the panel to listen; a large catalogue takes a while.
    explicit PanelProcess(const QStringList& arguments = {}, int startPatienceMs = 30'000);
    ~PanelProcess();
    PanelProcess(const PanelProcess&) = delete;
    PanelProcess& operator=(const PanelProcess&) = delete;

    bool isRunning() const { return m_url.isValid(); }
    // http://127.0.0.1:PORT, no path.
    QUrl url() const { return m_url; }
    // The base address of a server entry whose requests carry the given faults.
    QUrl faultURL(const QString& spec) const;

    static QString executable();

private:
    QProcess m_process;
    QUrl m_url;
};

} // namespace kavo::test
