#include "RootState.h"

#include "library/LibraryViewModel.h"
#include "settings/AppControl.h"

namespace kavo::app {

RootState::RootState(QObject* parent)
    : QObject(parent) {}

void RootState::setLibrary(LibraryViewModel* library) {
    if (m_library == library)
        return;
    if (m_library)
        disconnect(m_library, nullptr, this, nullptr);
    m_library = library;
    if (m_library) {
        connect(m_library, &LibraryViewModel::phaseChanged, this, [this] {
            update();
            emit phaseTextChanged();
        });
    }
    emit libraryChanged();
    update();
    emit phaseTextChanged();
}

void RootState::setAppControl(AppControl* appControl) {
    if (m_appControl == appControl)
        return;
    if (m_appControl)
        disconnect(m_appControl, nullptr, this, nullptr);
    m_appControl = appControl;
    if (m_appControl) {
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

double RootState::progress() const {
    return m_library ? m_library->phase().progress : 0;
}

QString RootState::phaseMessage() const {
    if (!m_library || m_library->phase().kind == LoadPhase::Kind::idle)
        return preparingMessage;
    return m_library->phase().message;
}

QString RootState::disabledMessage() const {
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
