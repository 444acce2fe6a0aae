/*
 * Keeps the window's screen and gate texts in step with a LibraryViewModel and an AppControl, both
 * held weakly and rewired by their setters. Every change reruns update, which asks rootScreen and
 * emits screenChanged only when the result differs. Library phase changes also run followPhase,
 * which stores the splash progress and message so that they outlast the loading phase.
 */
#include "RootState.h"

#include "library/LibraryViewModel.h"
#include "settings/AppControl.h"

namespace kavo::app {

RootState::RootState(QObject* parent)
    : QObject(parent) {}

void RootState::setLibrary(LibraryViewModel* library) {
    if (m_library == library)
        return;
    // Disconnecting every signal from the old library to this keeps it from driving this state
    // after the swap.
    if (m_library)
        disconnect(m_library, nullptr, this, nullptr);
    m_library = library;
    if (m_library) {
        connect(m_library, &LibraryViewModel::phaseChanged, this, [this] {
            followPhase();
            update();
            emit phaseTextChanged();
        });
    }
    emit libraryChanged();
    // Runs at once so that a newly set or cleared library shows without waiting for its next phase
    // change; with none, the phase counts as idle.
    followPhase();
    update();
    emit phaseTextChanged();
}

void RootState::followPhase() {
    const LoadPhase phase = m_library ? m_library->phase() : LoadPhase::idle();
    switch (phase.kind) {
    case LoadPhase::Kind::idle:
        m_splashProgress = 0;
        m_splashMessage = preparingMessage;
        break;
    case LoadPhase::Kind::loading:
        m_splashProgress = phase.progress;
        m_splashMessage = phase.message;
        break;
    // Ready fills the bar but keeps the last loading message, and failed changes neither, so the
    // splash fades out showing where it stopped.
    case LoadPhase::Kind::ready:
        m_splashProgress = 1;
        break;
    case LoadPhase::Kind::failed:
        break;
    }
}

void RootState::setAppControl(AppControl* appControl) {
    if (m_appControl == appControl)
        return;
    if (m_appControl)
        disconnect(m_appControl, nullptr, this, nullptr);
    m_appControl = appControl;
    if (m_appControl) {
        // Each of the three AppControl signals can change both the screen and the gate texts.
        const auto changed = [this] {
            update();
            emit configTextChanged();
        };
        connect(m_appControl, &AppControl::configChanged, this, changed);
        connect(m_appControl, &AppControl::updateAvailableChanged, this, changed);
        connect(m_appControl, &AppControl::updateLinkChanged, this, changed);
    }
    emit appControlChanged();
    update();
    emit configTextChanged();
}

QString RootState::phaseMessage() const {
    return m_library ? m_library->phase().message : QString();
}

QString RootState::disabledMessage() const {
    // Before any configuration arrives, the default messages of AppControlConfig are shown.
    return m_appControl && m_appControl->config() ? m_appControl->config()->app.disabledMessage
                                                  : AppControlConfig::defaultDisabledMessage();
}

QString RootState::updateMessage() const {
    return m_appControl && m_appControl->config() ? m_appControl->config()->app.updateMessage
                                                  : AppControlConfig::defaultUpdateMessage();
}

QUrl RootState::updateLink() const {
    return m_appControl ? m_appControl->updateLink() : QUrl();
}

bool RootState::updateAvailable() const {
    return m_appControl && m_appControl->updateAvailable();
}

void RootState::update() {
    const RootScreen screen =
        rootScreen(m_appControl ? m_appControl->config() : std::nullopt, updateAvailable(),
                   m_library ? m_library->phase().kind : LoadPhase::Kind::idle);
    if (screen == m_screen)
        return;
    m_screen = screen;
    emit screenChanged();
}

} // namespace kavo::app
