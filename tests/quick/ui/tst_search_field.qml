pragma ComponentBehavior: Bound

import QtQuick
import QtTest
import Kavo.UI

// The search field and the header around it: the prompt names the field, the clear button
// is there only while there is text, and the owner's value follows both ways.
TestCase {
    id: testCase

    name: "SearchField"
    visible: true
    width: 390
    height: 200
    when: windowShown

    // What a screen keeps: the search text it filters by.
    QtObject {
        id: owner

        property string search: ""
    }

    Component {
        id: headerComponent

        AppHeader {
            width: testCase.width
            title: "أفلام"
            subtitle: "٣٠٠ فيلم"
            search: owner.search
            searchPrompt: "ابحث عن فيلم"
            onSearchChanged: owner.search = search
            LayoutMirroring.enabled: true
            LayoutMirroring.childrenInherit: true
        }
    }

    function cleanup(): void {
        owner.search = ""
    }

    function test_clearButtonOnlyWhileThereIsText(): void {
        const header = createTemporaryObject(headerComponent, testCase)
        const field = header.searchField
        compare(field.field.Accessible.name, "ابحث عن فيلم")
        compare(field.field.placeholderText, "ابحث عن فيلم")
        verify(!field.clearButton.visible, "no clear button while the text is empty")

        field.field.forceActiveFocus()
        keyClick(Qt.Key_A)
        keyClick(Qt.Key_B)
        compare(owner.search, "ab")
        verify(field.clearButton.visible)
        compare(field.clearButton.Accessible.name, "مسح البحث")

        tryVerify(() => field.clearButton.width > 0, 1000, "the button is laid out")
        mouseClick(field.clearButton)
        compare(field.text, "")
        compare(owner.search, "")
        verify(!field.clearButton.visible, "the clear button goes with the text")
    }

    function test_ownerValueReachesTheField(): void {
        const header = createTemporaryObject(headerComponent, testCase)
        owner.search = "مسلسل"
        compare(header.searchField.field.text, "مسلسل")
        verify(header.searchField.clearButton.visible)
        // Still bound after the field itself was cleared.
        header.searchField.clearButton.clicked()
        compare(owner.search, "")
        owner.search = "x"
        compare(header.search, "x")
    }

    function test_escapeClears(): void {
        const header = createTemporaryObject(headerComponent, testCase)
        header.searchField.field.forceActiveFocus()
        keyClick(Qt.Key_Q)
        compare(owner.search, "q")
        keyClick(Qt.Key_Escape)
        compare(owner.search, "")
    }
}
