pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Kavo.UI.Style
import Kavo.Player

// The row at the top of the controls, from the leading edge: close, the title, then lock,
// picture in picture (where the platform has it), audio tracks, subtitles and aspect; then
// the desktop's own volume and full-screen buttons. A window too narrow to leave the title
// a readable width shows it on a line of its own under the buttons. Under the title, a live
// channel shows what is on now and next, and its programme guide's button.
ColumnLayout {
    id: root

    required property PlayerActions actions
    required property VLCPlayerController controller
    required property PlayerViewState viewState
    required property PlayerSound sound
    required property bool fullScreen
    required property bool pictureInPictureSupported
    required property string title
    // The width the row may take; the gaps between the buttons close up to stay within it.
    required property real availableWidth

    // What the buttons leave the title in the row, short of which it goes under them.
    readonly property real titleRoom: width - buttons.implicitWidth + title.implicitWidth
    readonly property bool titleBelow: titleRoom < 160

    signal guideRequested()

    spacing: 8

    component TitleText: StyledText {
        textStyle: Theme.subheadline
        weight: Font.DemiBold
        color: Theme.white
        elide: Text.ElideRight
        maximumLineCount: 1
    }

    RowLayout {
        id: buttons

        Layout.fillWidth: true
        // A narrow window closes the gaps between the buttons (one per button, the title
        // being the other item in the row) rather than cut the outer buttons off.
        spacing: {
            let fixedWidth = 0
            let gaps = 0
            for (let i = 0; i < children.length; ++i) {
                const child = children[i]
                if (child === title || !child.visible)
                    continue
                fixedWidth += child.implicitWidth
                gaps += 1
            }
            return Math.max(2, Math.min(14, Math.floor((root.availableWidth - fixedWidth) / Math.max(1, gaps))))
        }

        PlayerButton {
            objectName: "closeButton"
            symbol: "xmark"
            label: "إغلاق"
            // The unlock button takes its place while locked.
            opacity: root.viewState.locked ? 0 : 1
            enabled: !root.viewState.locked
            Accessible.ignored: root.viewState.locked
            onClicked: root.actions.close()
        }

        TitleText {
            id: title

            objectName: "title"
            Layout.fillWidth: true
            text: root.title
            // Keeps its place in the row when the title is under it.
            opacity: root.titleBelow ? 0 : 1
            Accessible.ignored: root.titleBelow
        }

        PlayerButton {
            objectName: "lockButton"
            symbol: root.viewState.locked ? "lock.fill" : "lock.open"
            label: root.viewState.locked ? "فتح القفل" : "قفل"
            onClicked: root.actions.toggleLock()
        }

        PlayerButton {
            objectName: "pictureInPictureButton"
            visible: root.pictureInPictureSupported
            enabled: root.controller.isPiPReady
            symbol: root.controller.isPiPActive ? "pip.exit" : "pip.enter"
            label: "صورة داخل صورة"
            onClicked: root.actions.togglePictureInPicture()
        }

        TrackMenu {
            objectName: "audioMenu"
            symbol: "waveform"
            label: "الصوت"
            tracks: root.controller.audioTracks
            selectedIndex: root.controller.selectedAudioIndex
            emptyText: "لا توجد مسارات صوت"
            onChosen: (id) => root.actions.chooseAudioTrack(id)
            onPointerMoved: (position) => root.viewState.pointerMoved(position)
        }

        TrackMenu {
            objectName: "subtitleMenu"
            symbol: "captions.bubble"
            label: "الترجمة"
            tracks: root.controller.subtitleTracks
            selectedIndex: root.controller.selectedSubtitleIndex
            emptyText: "لا توجد ترجمات"
            onChosen: (id) => root.actions.chooseSubtitleTrack(id)
            onPointerMoved: (position) => root.viewState.pointerMoved(position)
        }

        PlayerButton {
            objectName: "aspectButton"
            symbol: root.controller.aspectFill ? "rectangle.compress.vertical" : "rectangle.expand.vertical"
            label: root.controller.aspectFill ? "ملاءمة الصورة" : "ملء الشاشة"
            onClicked: root.actions.toggleAspectFill()
        }

        VolumeButton {
            objectName: "volumeButton"
            volume: root.sound.volume
            muted: root.sound.muted
            onVolumeMoved: (volume) => root.actions.setVolume(volume)
            onMuteToggled: root.actions.toggleMute()
            onPointerMoved: (position) => root.viewState.pointerMoved(position)
        }

        PlayerButton {
            objectName: "fullScreenButton"
            symbol: root.fullScreen ? "arrow.down.right.and.arrow.up.left" : "arrow.up.left.and.arrow.down.right"
            label: root.fullScreen ? "إنهاء الشاشة الكاملة" : "الشاشة الكاملة"
            onClicked: root.actions.toggleFullScreen()
        }
    }

    TitleText {
        objectName: "titleBelow"
        Layout.fillWidth: true
        text: root.title
        visible: root.titleBelow
    }

    // A live channel's line under the title: what is on now and next, and its guide's button
    // (here rather than in the full row of buttons above).
    RowLayout {
        Layout.fillWidth: true
        // Under the title: after the close button while the title is in the row.
        Layout.leftMargin: root.titleBelow ? 0 : 38 + buttons.spacing
        visible: root.viewState.isLive
        spacing: 14

        ProgrammeLine {
            id: programme

            objectName: "programmeLine"
            Layout.fillWidth: true
            channelID: root.viewState.liveChannelID
        }
        Item {
            Layout.fillWidth: true
            visible: !programme.visible
        }
        PlayerButton {
            objectName: "guideButton"
            symbol: "calendar"
            label: "دليل البرامج"
            onClicked: root.guideRequested()
        }
    }
}
