pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import Kavo.App
import Kavo.Core
import Kavo.UI
import Kavo.UI.Style

// The window: the operator's gates, then the catalogue's load phase, chosen afresh whenever
// either changes; and the tasks that run while it is open.
ApplicationWindow {
    id: window

    // Appearance.Light or Appearance.Dark to override the settings; -1 follows them.
    property int forcedAppearance: -1
    property int initialTab: 0
    // The screen on show: RootState.Splash, Failure, Disabled, ForcedUpdate or Main.
    readonly property int shownScreen: stack.shownScreen
    // What the screens ask to play; the player shows over whatever screen is up.
    readonly property PlayerPresenter presenter: PlayerPresenter {
        library: LibraryViewModel
    }

    title: "Kavo"
    width: 1280
    height: 800
    minimumWidth: 380
    minimumHeight: 560
    color: Theme.background
    font.family: Theme.fontFamily

    LayoutMirroring.enabled: true
    LayoutMirroring.childrenInherit: true

    Binding {
        target: Theme
        property: "forcedAppearance"
        value: window.forcedAppearance
    }

    RootState {
        id: rootState

        library: LibraryViewModel
        appControl: AppControl
    }

    BackgroundTasks {
        id: tasks

        library: LibraryViewModel
        appControl: AppControl
        Component.onCompleted: start()
        Component.onDestruction: cancel()
    }

    Shortcut {
        sequence: "Ctrl+Q"
        onActivated: Qt.quit()
    }

    StackView {
        id: stack

        property int fadeDuration: 400
        property int shownScreen: rootState.screen

        anchors.fill: parent
        initialItem: screenFor(rootState.screen)
        // The player covers the window: the screens under it are hidden meanwhile, so that
        // screen readers and the keyboard's tab chain find only the player, and they come back
        // as they were.
        visible: !window.presenter.presenting

        function screenFor(screen: int): Component {
            switch (screen) {
            case RootState.Disabled:
                return disabledView
            case RootState.ForcedUpdate:
                return forcedUpdateView
            case RootState.Failure:
                return failureView
            case RootState.Main:
                return mainTabView
            default:
                return splashView
            }
        }

        replaceEnter: Transition {
            NumberAnimation {
                property: "opacity"
                from: 0
                to: 1
                duration: stack.fadeDuration
                easing.type: Easing.InOutQuad
            }
        }
        replaceExit: Transition {
            NumberAnimation {
                property: "opacity"
                from: 1
                to: 0
                duration: stack.fadeDuration
                easing.type: Easing.InOutQuad
            }
        }

        Connections {
            target: rootState

            function onScreenChanged() {
                const next = rootState.screen
                const involvesPause = stack.shownScreen === RootState.Disabled || next === RootState.Disabled
                stack.fadeDuration = involvesPause ? 300 : 400
                stack.shownScreen = next
                // Leaving the tabs leaves whatever was played from them: a pause or a forced
                // update hides everything.
                if (next !== RootState.Main)
                    window.presenter.dismiss()
                stack.replace(null, stack.screenFor(next))
            }
        }
    }

    Component {
        id: splashView

        SplashView {
            progress: rootState.progress
            message: rootState.splashMessage
        }
    }
    Component {
        id: failureView

        FailureView {
            message: rootState.phaseMessage
            onRetry: LibraryViewModel.requestRetry()
        }
    }
    Component {
        id: disabledView

        DisabledView {
            message: rootState.disabledMessage
        }
    }
    Component {
        id: forcedUpdateView

        ForcedUpdateView {
            message: rootState.updateMessage
            link: rootState.updateLink
        }
    }
    Component {
        id: mainTabView

        MainTabView {
            objectName: "mainTabView"
            initialTab: window.initialTab
            presenter: window.presenter
        }
    }

    PlayerOverlay {
        anchors.fill: parent
        z: 1
        presenter: window.presenter
    }
}
