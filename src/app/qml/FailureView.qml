pragma ComponentBehavior: Bound

import QtQuick
import Kavo.UI
import Kavo.UI.Style

// The catalogue could not be loaded: why, and a way to try again.
Rectangle {
    id: root

    property string message

    signal retry

    color: Theme.background

    ErrorStateView {
        anchors.fill: parent
        message: root.message
        onRetry: root.retry()
    }
}
