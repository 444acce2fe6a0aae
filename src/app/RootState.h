#pragma once

#include "RootScreen.h"
#include "library/LibraryViewModel.h"
#include "settings/AppControl.h"

#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

namespace kavo::app {

// What the window shows and the texts of its gates, following the operator's configuration
// and the library's load phase.
class RootState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(kavo::LibraryViewModel* library READ library WRITE setLibrary NOTIFY libraryChanged)
    Q_PROPERTY(
        kavo::AppControl* appControl READ appControl WRITE setAppControl NOTIFY appControlChanged)
    // One of RootState.Splash, Failure, Disabled, ForcedUpdate, Main.
    Q_PROPERTY(int screen READ screenValue NOTIFY screenChanged)
    // The splash screen's progress and step. They keep the last step's once loading ends, so
    // that the splash fades out as it stood (full once the catalogue is ready).
    Q_PROPERTY(double progress READ progress NOTIFY phaseTextChanged)
    Q_PROPERTY(QString splashMessage READ splashMessage NOTIFY phaseTextChanged)
    // The failure's description.
    Q_PROPERTY(QString phaseMessage READ phaseMessage NOTIFY phaseTextChanged)
    Q_PROPERTY(QString disabledMessage READ disabledMessage NOTIFY configTextChanged)
    Q_PROPERTY(QString updateMessage READ updateMessage NOTIFY configTextChanged)
    // Empty when the configuration gives no address that parses.
    Q_PROPERTY(QUrl updateLink READ updateLink NOTIFY configTextChanged)
    Q_PROPERTY(bool updateAvailable READ updateAvailable NOTIFY configTextChanged)

public:
    // The screens under capitalised names, as QML looks enum keys up.
    enum Screen {
        Splash = int(RootScreen::splash),
        Failure = int(RootScreen::failure),
        Disabled = int(RootScreen::disabled),
        ForcedUpdate = int(RootScreen::forcedUpdate),
        Main = int(RootScreen::main),
    };
    Q_ENUM(Screen)

    static inline const QString preparingMessage = QStringLiteral("جارٍ التحضير…");

    explicit RootState(QObject* parent = nullptr);

    LibraryViewModel* library() const { return m_library; }
    void setLibrary(LibraryViewModel* library);
    AppControl* appControl() const { return m_appControl; }
    void setAppControl(AppControl* appControl);

    RootScreen screen() const { return m_screen; }
    int screenValue() const { return int(m_screen); }
    double progress() const { return m_splashProgress; }
    QString splashMessage() const { return m_splashMessage; }
    QString phaseMessage() const;
    QString disabledMessage() const;
    QString updateMessage() const;
    QUrl updateLink() const;
    bool updateAvailable() const;

signals:
    void libraryChanged();
    void appControlChanged();
    void screenChanged();
    void phaseTextChanged();
    void configTextChanged();

private:
    void update();
    void followPhase();

    QPointer<LibraryViewModel> m_library;
    QPointer<AppControl> m_appControl;
    RootScreen m_screen = RootScreen::splash;
    double m_splashProgress = 0;
    QString m_splashMessage = preparingMessage;
};

} // namespace kavo::app
