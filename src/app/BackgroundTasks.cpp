#include "BackgroundTasks.h"

#include "ContinuousSleep.h"
#include "library/LibraryViewModel.h"
#include "settings/AppControl.h"
#include "settings/InstallReport.h"

namespace kavo::app {

// What the running tasks share; it outlives the object that started them, so a task that
// wakes after the root went away still finds its state.
struct BackgroundTasks::Run {
    QPointer<BackgroundTasks> owner;
    QPointer<LibraryViewModel> library;
    QPointer<AppControl> appControl;
    std::chrono::milliseconds interval;
    ReportSender sendReport;
    bool cancelled = false;
};

BackgroundTasks::BackgroundTasks(QObject* parent)
    : QObject(parent)
    , m_sendReport([] { return sendInstallReport(); }) {}

BackgroundTasks::~BackgroundTasks() {
    cancel();
}

void BackgroundTasks::setLibrary(LibraryViewModel* library) {
    if (m_library == library)
        return;
    m_library = library;
    emit libraryChanged();
}

void BackgroundTasks::setAppControl(AppControl* appControl) {
    if (m_appControl == appControl)
        return;
    m_appControl = appControl;
    emit appControlChanged();
}

void BackgroundTasks::start() {
    if (m_run)
        return;
    m_run = std::make_shared<Run>(Run{this, m_library, m_appControl, m_interval, m_sendReport});
    // The start and the remote-control loop run side by side: a server list that arrives
    // with the first configuration can switch servers while the first load still runs.
    startLibrary(m_run);
    remoteControlLoop(m_run);
    statisticsLoop(m_run);
}

void BackgroundTasks::cancel() {
    if (m_run)
        m_run->cancelled = true;
}

QCoro::Task<> BackgroundTasks::startLibrary(std::shared_ptr<Run> run) {
    if (run->library)
        co_await run->library->startIfNeeded();
}

QCoro::Task<> BackgroundTasks::remoteControlLoop(std::shared_ptr<Run> run) {
    bool first = true;
    while (first || !run->cancelled) {
        if (!first)
            co_await sleepContinuously(run->interval, run->owner);
        if (run->appControl)
            co_await run->appControl->refresh();
        if (run->library)
            co_await run->library->syncSelectedServer();
        if (first && run->owner)
            emit run->owner->firstSyncDone();
        first = false;
    }
}

QCoro::Task<> BackgroundTasks::statisticsLoop(std::shared_ptr<Run> run) {
    bool first = true;
    while (first || !run->cancelled) {
        if (!first)
            co_await sleepContinuously(run->interval, run->owner);
        if (run->sendReport)
            co_await run->sendReport();
        first = false;
    }
}

} // namespace kavo::app
