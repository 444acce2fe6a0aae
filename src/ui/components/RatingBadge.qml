pragma ComponentBehavior: Bound

import QtQuick
import Kavo.UI
import Kavo.UI.Style

// A star and the rating with one decimal on a dark capsule; nothing at all for no rating,
// zero or less.
CapsuleLabel {
    id: root

    // A number, or undefined for none.
    property var rating

    text: ViewRules.ratingText(rating)
    visible: text.length > 0
    symbol: "star.fill"
    symbolSize: 13
    spacing: 3
    horizontalPadding: 7
    verticalPadding: 3
    font.family: Theme.caption2.family
    font.pixelSize: Theme.caption2.pixelSize
    font.weight: Font.Bold
    color: Theme.white
    fill: Theme.black(0.55)
    mirrored: LayoutMirroring.enabled

    Accessible.role: Accessible.StaticText
    Accessible.name: text
}
