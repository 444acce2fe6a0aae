pragma ComponentBehavior: Bound

import QtQuick

// The only control while the screen is locked, at its top leading corner.
PlayerButton {
    symbol: "lock.fill"
    symbolSize: 16
    diameter: 44
    fillOpacity: 0.5
    label: "فتح القفل"
    // Space, Return and Enter unlock while it holds the focus, which it takes when shown.
    Keys.onSpacePressed: clicked()
}
