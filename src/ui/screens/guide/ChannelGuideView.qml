pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Kavo.Core
import Kavo.UI
import Kavo.UI.Style

// One channel's programme guide: a header with the channel's name, the days the guide covers,
// and the chosen day's programmes with the one on now marked. The programme on now plays the
// channel live; a past one its archive keeps plays from the archive as a recording, titled
// with the channel's name and the programme's. Escape, the back button and the stack's own
// ways go back.
Rectangle {
    id: root

    required property double channelID
    required property string channelName
    required property PlayerPresenter presenter

    readonly property alias schedule: schedule
    readonly property alias days: guideDays
    readonly property alias list: list
    readonly property alias backButton: backButton

    signal back

    // Plays the row: live when it is on now, from the archive when it has passed and is kept.
    function play(row: int): void {
        const item = list.itemAtIndex(row) as ProgrammeRow
        if (!item || !item.playable)
            return
        if (item.isNow) {
            root.playLive()
            return
        }
        root.presenter.presentCatchup(root.channelName + " — " + item.title, schedule.catchupURL(row),
                                      root.channelID)
    }
    function playLive(): void {
        root.presenter.present(root.channelName, LibraryViewModel.liveURL(root.channelID),
                               ContentKind.Live, root.channelID)
    }

    color: Theme.background
    focus: true
    Keys.onEscapePressed: root.back()

    ChannelSchedule {
        id: schedule

        guide: ProgrammeGuide
        channelID: root.channelID
        // The programme on now comes into sight when the day shown is today.
        onCurrentIndexChanged: root.revealCurrent()
    }
    GuideDays {
        id: guideDays

        schedule: schedule
    }

    function revealCurrent(): void {
        list.forceLayout()
        if (schedule.currentIndex >= 0)
            list.positionViewAtIndex(schedule.currentIndex, ListView.Center)
        else
            list.positionViewAtBeginning()
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        // The header: back, the channel and what this screen is, and the live channel.
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: headerRow.implicitHeight + 18
            color: Theme.surface

            RowLayout {
                id: headerRow

                anchors.fill: parent
                anchors.leftMargin: 16
                anchors.rightMargin: 16
                anchors.topMargin: 6
                anchors.bottomMargin: 12
                spacing: 12

                AppBarButton {
                    id: backButton

                    objectName: "backButton"
                    // The back arrow points against the reading direction.
                    systemImage: root.LayoutMirroring.enabled ? "chevron.right" : "chevron.left"
                    label: "رجوع"
                    onClicked: root.back()
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 1

                    StyledText {
                        objectName: "channelName"
                        Layout.fillWidth: true
                        text: root.channelName
                        textStyle: Theme.headline
                        weight: Font.Bold
                        elide: Text.ElideRight
                        maximumLineCount: 1
                    }
                    StyledText {
                        Layout.fillWidth: true
                        text: schedule.hasArchive ? "دليل البرامج • الأرشيف متاح" : "دليل البرامج"
                        textStyle: Theme.caption
                        color: Theme.textSecondary
                        elide: Text.ElideRight
                        maximumLineCount: 1
                    }
                }
                AppBarButton {
                    objectName: "liveButton"
                    systemImage: "play.fill"
                    label: "شاهد البث المباشر"
                    onClicked: root.playLive()
                }
            }
            Rectangle {
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                height: 1
                color: Theme.stroke
            }
        }
        DayStrip {
            id: dayStrip

            objectName: "dayStrip"
            Layout.fillWidth: true
            visible: count > 0
            days: guideDays.days
            shownIndex: guideDays.currentIndex
            onChosen: index => guideDays.currentIndex = index
        }
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 1
            color: Theme.withOpacity(Theme.stroke, 0.4)
        }
        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            ListView {
                id: list

                objectName: "programmes"
                anchors.fill: parent
                model: schedule.programmes
                spacing: 10
                topMargin: 14
                bottomMargin: 28
                leftMargin: 16
                rightMargin: 16
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                keyNavigationEnabled: true
                visible: count > 0

                ScrollBar.vertical: ScrollBar {
                    policy: ScrollBar.AsNeeded
                    Accessible.name: "شريط التمرير"
                }

                delegate: ProgrammeRow {
                    required property int index
                    required property var model

                    objectName: "programme" + index
                    width: list.width - list.leftMargin - list.rightMargin
                    title: model.title
                    description: model.description
                    start: model.start
                    stop: model.stop
                    isNow: model.isNow
                    isPast: model.isPast
                    hasArchive: model.hasArchive
                    progress: model.progress
                    onClicked: root.play(index)
                }
            }
            Spinner {
                anchors.centerIn: parent
                visible: schedule.loading && list.count === 0
            }
            ErrorStateView {
                objectName: "errorState"
                anchors.fill: parent
                visible: !schedule.loading && schedule.error.length > 0 && list.count === 0
                message: schedule.error
                onRetry: schedule.reload()
            }
            EmptyStateView {
                objectName: "emptyState"
                anchors.fill: parent
                visible: !schedule.loading && schedule.error.length === 0 && list.count === 0
                icon: "calendar"
                title: "لا يتوفر دليل برامج لهذه القناة"
            }
        }
    }
}
