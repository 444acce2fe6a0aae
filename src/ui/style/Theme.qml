pragma Singleton

import QtQuick
import Kavo.Core
import Kavo.UI.Style

// The one palette of the interface: the colour roles in their light and dark values, the
// gradients, the type scale, radii and spacings. Nothing else in the interface names a colour.
QtObject {
    id: theme

    // Appearance.Light or Appearance.Dark to override the settings (screenshots); -1 follows them.
    property int forcedAppearance: -1
    readonly property int appearance: forcedAppearance >= 0 ? forcedAppearance : SettingsStore.appearance
    readonly property bool dark: appearance === Appearance.Dark
                                 || (appearance === Appearance.System && SystemColorScheme.dark)

    // Colour roles.
    readonly property color background: dark ? Qt.rgba(0.06, 0.07, 0.09, 1) : Qt.rgba(0.97, 0.97, 0.98, 1)
    readonly property color surface: dark ? Qt.rgba(0.13, 0.14, 0.18, 1) : Qt.rgba(1, 1, 1, 1)
    readonly property color stroke: dark ? Qt.rgba(0.24, 0.25, 0.30, 1) : Qt.rgba(0.90, 0.90, 0.93, 1)
    readonly property color textPrimary: dark ? Qt.rgba(0.96, 0.96, 0.98, 1) : Qt.rgba(0.10, 0.11, 0.15, 1)
    readonly property color textSecondary: dark ? Qt.rgba(0.62, 0.64, 0.72, 1) : Qt.rgba(0.45, 0.47, 0.53, 1)
    readonly property color accent: Qt.rgba(0.216, 0.588, 0.996, 1)
    readonly property color accentLight: Qt.rgba(0.435, 0.698, 0.996, 1)
    readonly property color accentDeep: Qt.rgba(0.102, 0.435, 0.831, 1)
    readonly property color white: Qt.rgba(1, 1, 1, 1)
    // Actions that delete something.
    readonly property color destructive: dark ? Qt.rgba(1.0, 0.27, 0.23, 1) : Qt.rgba(1.0, 0.23, 0.19, 1)
    readonly property color clear: Qt.rgba(0, 0, 0, 0)
    // The thin translucent material behind small buttons laid over artwork.
    readonly property color material: dark ? Qt.rgba(0.13, 0.14, 0.18, 0.55) : Qt.rgba(0, 0, 0, 0.28)

    // Gradients, as colour stops from start to end.
    // Leading top to trailing bottom.
    readonly property var accentGradient: [accentLight, accent, accentDeep]
    readonly property var placeholderGradient: [withOpacity(accentLight, 0.18), withOpacity(accent, 0.10)]
    // Top to bottom.
    readonly property var heroScrim: [black(0), black(0.65)]

    function black(opacity: real): color {
        return Qt.rgba(0, 0, 0, opacity)
    }
    function whiteAt(opacity: real): color {
        return Qt.rgba(1, 1, 1, opacity)
    }
    function withOpacity(base: color, opacity: real): color {
        return Qt.rgba(base.r, base.g, base.b, opacity)
    }

    // The type scale, small to large.
    readonly property string fontFamily: "Noto Sans Arabic"
    readonly property font caption2: Qt.font({ family: fontFamily, pixelSize: 11, weight: Font.Normal })
    readonly property font caption: Qt.font({ family: fontFamily, pixelSize: 12, weight: Font.Normal })
    readonly property font footnote: Qt.font({ family: fontFamily, pixelSize: 13, weight: Font.Normal })
    readonly property font subheadline: Qt.font({ family: fontFamily, pixelSize: 15, weight: Font.Normal })
    readonly property font callout: Qt.font({ family: fontFamily, pixelSize: 16, weight: Font.Normal })
    readonly property font body: Qt.font({ family: fontFamily, pixelSize: 17, weight: Font.Normal })
    readonly property font headline: Qt.font({ family: fontFamily, pixelSize: 17, weight: Font.DemiBold })
    readonly property font title3: Qt.font({ family: fontFamily, pixelSize: 20, weight: Font.Normal })
    readonly property font title2: Qt.font({ family: fontFamily, pixelSize: 22, weight: Font.Normal })
    readonly property font title: Qt.font({ family: fontFamily, pixelSize: 28, weight: Font.Normal })

    // Spacing and shape.
    readonly property real margin: 16
    readonly property real radiusSmall: 10
    readonly property real radiusMedium: 12
    readonly property real radiusLarge: 16

    // Animation lengths, in milliseconds.
    readonly property int quick: 200
    readonly property int medium: 300
}
