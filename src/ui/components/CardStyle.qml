pragma ComponentBehavior: Bound

import QtQuick
import Kavo.UI.Style

// The background of a card: `surface` in a rounded shape with a thin inner border in `stroke`
// and a faint shadow below. A card under the pointer or holding keyboard focus draws its
// border in the accent colour.
Surface {
    id: root

    property bool hovered: false
    property bool focused: false

    color: Theme.surface
    borderColor: focused ? Theme.accent : hovered ? Theme.withOpacity(Theme.accent, 0.55) : Theme.stroke
    borderWidth: focused ? 2 : 1
    shadowColor: Theme.black(0.05)
    shadowRadius: 12
    shadowOffsetY: 6
}
