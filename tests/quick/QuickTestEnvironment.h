#pragma once

#include "CountingNetwork.h"
#include "PanelProcess.h"

#include <QObject>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>
#include <QVariantMap>
#include <memory>

class QQmlEngine;
class QQmlNetworkAccessManagerFactory;

namespace kavo {
class LibraryViewModel;
class ProgrammeGuide;
} // namespace kavo

namespace kavo::test {

// What a Qt Quick test of the interface runs against: a fresh installation in a temporary
// home whose built-in server is a real kavo-panel on loopback (also serving the operator's
// endpoints), the process-wide stores over a real database file, and the library model
// and the programme guide handed to QML; the guide counts days in a zone where it is about
// noon, so that today holds programmes before and after the one on now whatever the hour the
// tests run at. QML sees it as `testEnvironment`. The engine's network clients count their
// requests. Any warning that reaches the log from QML fails the run.
class QuickTestEnvironment : public QObject {
    Q_OBJECT
    Q_PROPERTY(QUrl panelURL READ panelURL CONSTANT)
    // Where tests save what they render for a person to look at (KAVO_SCREENSHOTS); empty when
    // nothing is to be saved.
    Q_PROPERTY(QString screenshotDirectory READ screenshotDirectory CONSTANT)

public:
    // `panelArguments` go to kavo-panel besides the port. The built-in server's address is
    // the panel's followed by `hostPath`, such as one of the panel's fault paths.
    explicit QuickTestEnvironment(QStringList panelArguments = {}, QString hostPath = {});
    ~QuickTestEnvironment() override;

    QUrl panelURL() const;
    QString screenshotDirectory() const;
    // How many requests for `url` the QML engine's network clients have made.
    Q_INVOKABLE int requestCount(const QUrl& url) const;
    // Hands the settings store a server list as a remote configuration would: the selected
    // server as one of the user's own (not managed), then a managed entry `name` for this
    // panel under `pathPrefix` (such as "/fault/delay=1500" for a slow one).
    Q_INVOKABLE void publishServers(const QString& name, const QString& pathPrefix);
    // The record (as the library hands it to QML) of the first live channel the stored guide
    // has programmes for, whose archive is kept or not as `withArchive` says; an empty map
    // when there is none.
    Q_INVOKABLE QVariantMap guideChannel(bool withArchive) const;
    // The record of the first live channel the stored guide has no programmes for.
    Q_INVOKABLE QVariantMap channelWithoutGuide() const;
    // The warnings QML logged; the run fails when there are any.
    static QStringList qmlWarnings();

public slots:
    // Called by the test runner once the application object exists, before any engine.
    void applicationAvailable();
    void qmlEngineAvailable(QQmlEngine* engine);
    // Called by the test runner after the last test, while the application object still
    // exists: the library's network client runs a thread of its own, which must end before
    // the application does.
    void cleanupTestCase();

private:
    QStringList m_panelArguments;
    QString m_hostPath;
    QTemporaryDir m_home;
    std::unique_ptr<PanelProcess> m_panel;
    std::unique_ptr<LibraryViewModel> m_library;
    std::unique_ptr<ProgrammeGuide> m_guide;
    RequestLog m_requests;
    std::unique_ptr<QQmlNetworkAccessManagerFactory> m_networkFactory;
};

// Runs the Qt Quick tests found in `directory` with `environment`; non-zero when a test
// failed or QML logged a warning.
int runQuickTests(int argc, char** argv, const char* name, const char* directory,
                  QuickTestEnvironment& environment);

} // namespace kavo::test
