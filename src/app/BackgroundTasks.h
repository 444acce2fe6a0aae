#pragma once

#include "library/LibraryViewModel.h"
#include "settings/AppControl.h"
#include "settings/RemoteConfig.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>
#include <chrono>
#include <functional>
#include <memory>

namespace kavo::app {

// The three tasks that run while the root of the window is on screen: the library's start,
// the remote-control loop (refresh the operator's configuration, follow its server list) and
// the statistics loop, each pass `interval` apart. Cancelled with the root: a loop checks
// once per pass, so one asleep when cancelled wakes, runs its pass once more, and ends.
class BackgroundTasks : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(kavo::LibraryViewModel* library READ library WRITE setLibrary NOTIFY libraryChanged)
    Q_PROPERTY(
        kavo::AppControl* appControl READ appControl WRITE setAppControl NOTIFY appControlChanged)

public:
    // Sends one statistics report; sendInstallReport() of the deployment by default.
    using ReportSender = std::function<QCoro::Task<>()>;

    static constexpr std::chrono::milliseconds defaultInterval{60'000};

    explicit BackgroundTasks(QObject* parent = nullptr);
    ~BackgroundTasks() override;

    LibraryViewModel* library() const { return m_library; }
    void setLibrary(LibraryViewModel* library);
    AppControl* appControl() const { return m_appControl; }
    void setAppControl(AppControl* appControl);

    void setInterval(std::chrono::milliseconds interval) { m_interval = interval; }
    void setReportSender(ReportSender sender) { m_sendReport = std::move(sender); }

    // Starts the three tasks once.
    Q_INVOKABLE void start();
    // The loops end after their current pass.
    Q_INVOKABLE void cancel();

signals:
    void libraryChanged();
    void appControlChanged();
    // The first remote-control pass (refresh, then sync) is done.
    void firstSyncDone();

private:
    struct Run;
    static QCoro::Task<> startLibrary(std::shared_ptr<Run> run);
    static QCoro::Task<> remoteControlLoop(std::shared_ptr<Run> run);
    static QCoro::Task<> statisticsLoop(std::shared_ptr<Run> run);

    QPointer<LibraryViewModel> m_library;
    QPointer<AppControl> m_appControl;
    std::chrono::milliseconds m_interval = defaultInterval;
    ReportSender m_sendReport;
    std::shared_ptr<Run> m_run;
};

} // namespace kavo::app
