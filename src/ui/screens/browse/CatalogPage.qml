pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Kavo.UI
import Kavo.UI.Style

// The layout the live TV, films and series tabs share: the header with the title, the count,
// the search field and a trailing control; the category chips; a divider; then the items, or
// the empty state when there are none. While the catalogue itself is still on its way, or
// failed with nothing to show, a spinner or the failure stands in for the items.
Rectangle {
    id: root

    property string title
    property string subtitle
    // A list model of categories (roles id and name).
    property var categories
    // The selected category id; undefined for all.
    property alias category: chips.selection
    property alias search: header.search
    property alias searchPrompt: header.searchPrompt
    property bool isEmpty: true
    property string emptyIcon
    property string emptyTitle
    property alias trailing: header.trailing
    // The items, placed in the area under the divider.
    default property alias content: contentArea.data
    // Nothing to show yet because the catalogue is loading.
    property bool loading: false
    // Why there is nothing to show; empty when nothing failed.
    property string errorMessage

    readonly property alias header: header
    readonly property alias chips: chips
    readonly property alias emptyState: emptyState

    signal retry

    color: Theme.background

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        AppHeader {
            id: header

            Layout.fillWidth: true
            title: root.title
            subtitle: root.subtitle
        }
        CategoryChips {
            id: chips

            Layout.fillWidth: true
            categories: root.categories
        }
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 1
            color: Theme.stroke
            opacity: 0.4
        }
        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            Item {
                id: contentArea

                anchors.fill: parent
                visible: !root.isEmpty
            }
            EmptyStateView {
                id: emptyState

                anchors.fill: parent
                visible: root.isEmpty && !root.loading && root.errorMessage.length === 0
                icon: root.emptyIcon
                title: root.emptyTitle
            }
            Spinner {
                anchors.centerIn: parent
                visible: root.isEmpty && root.loading
            }
            ErrorStateView {
                anchors.fill: parent
                visible: root.isEmpty && !root.loading && root.errorMessage.length > 0
                message: root.errorMessage
                onRetry: root.retry()
            }
        }
    }
}
