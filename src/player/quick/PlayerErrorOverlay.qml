pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Kavo.UI.Style

// What replaces the controls when the stream cannot be played.
Item {
    id: root

    signal closeClicked()

    ColumnLayout {
        anchors.centerIn: parent
        width: Math.min(implicitWidth, root.width - 64)
        spacing: 16

        Symbol {
            Layout.alignment: Qt.AlignHCenter
            name: "exclamationmark.triangle.fill"
            size: 44
            gradient: Theme.accentGradient
            mirrored: root.LayoutMirroring.enabled
        }
        StyledText {
            Layout.alignment: Qt.AlignHCenter
            Layout.maximumWidth: root.width - 64
            text: "تعذّر تشغيل هذا المحتوى"
            textStyle: Theme.headline
            color: Theme.white
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }
        StyledText {
            Layout.alignment: Qt.AlignHCenter
            Layout.maximumWidth: root.width - 64
            text: "قد يكون الرابط غير متاح حالياً."
            textStyle: Theme.footnote
            color: Theme.whiteAt(0.7)
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }
        PrimaryButton {
            objectName: "errorCloseButton"
            Layout.alignment: Qt.AlignHCenter
            text: "إغلاق"
            onClicked: root.closeClicked()
        }
    }
}
