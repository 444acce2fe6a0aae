pragma ComponentBehavior: Bound

import QtQuick
import QtTest
import Kavo.Core
import Kavo.UI.Style

// The palette follows the settings store at once, and the system case follows the desktop.
TestCase {
    id: testCase

    name: "Theme"

    function cleanup() {
        SettingsStore.appearance = Appearance.Light
        Theme.forcedAppearance = -1
    }

    function test_palette_follows_the_appearance() {
        SettingsStore.appearance = Appearance.Light
        verify(!Theme.dark)
        compare(Theme.background, Qt.rgba(0.97, 0.97, 0.98, 1))
        compare(Theme.textPrimary, Qt.rgba(0.10, 0.11, 0.15, 1))
        SettingsStore.appearance = Appearance.Dark
        verify(Theme.dark)
        compare(Theme.background, Qt.rgba(0.06, 0.07, 0.09, 1))
        compare(Theme.surface, Qt.rgba(0.13, 0.14, 0.18, 1))
        compare(Theme.accent, Theme.accentGradient[1])
        // Without a desktop theme the system scheme is light.
        SettingsStore.appearance = Appearance.System
        compare(Theme.dark, SystemColorScheme.dark)
        verify(!Theme.dark)
    }

    function test_forced_appearance_leaves_the_setting_alone() {
        SettingsStore.appearance = Appearance.Light
        Theme.forcedAppearance = Appearance.Dark
        verify(Theme.dark)
        compare(SettingsStore.appearance, Appearance.Light)
    }
}
