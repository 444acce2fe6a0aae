pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import QtTest
import Kavo.Core
import Kavo.UI
import Kavo.UI.Style

// The drawing pieces side by side in both themes; saved as pictures when asked to.
TestCase {
    id: testCase

    name: "StyleGallery"
    visible: true
    width: 520
    height: 520
    when: windowShown

    Rectangle {
        id: gallery

        anchors.fill: parent
        color: Theme.background
        LayoutMirroring.enabled: true
        LayoutMirroring.childrenInherit: true

        ColumnLayout {
            anchors.fill: parent
            anchors.margins: 16
            spacing: 14

            RowLayout {
                spacing: 12
                KavoLogo { size: 52 }
                StyledText { text: "بث مباشر • أفلام • مسلسلات"; textStyle: Theme.subheadline; color: Theme.textSecondary }
            }
            Flow {
                Layout.fillWidth: true
                spacing: 10
                Repeater {
                    model: ["house.fill", "tv.fill", "film.fill", "play.tv.fill", "gearshape.fill", "heart", "heart.fill", "star.fill", "magnifyingglass", "xmark.circle.fill", "wifi.slash", "gobackward.10", "play.fill", "pause.fill", "pip.enter", "captions.bubble", "waveform", "speedometer", "lock.fill", "chevron.left"]
                    Symbol {
                        required property string modelData
                        name: modelData
                        size: 24
                        color: Theme.textPrimary
                    }
                }
            }
            RowLayout {
                spacing: 16
                Symbol { name: "exclamationmark.triangle.fill"; size: 44; gradient: Theme.accentGradient; mirrored: true }
                Surface { implicitWidth: 120; implicitHeight: 40; capsule: true; gradient: Theme.accentGradient; shadowColor: Theme.withOpacity(Theme.accent, 0.35); shadowRadius: 14; shadowOffsetY: 8 }
                Surface { implicitWidth: 80; implicitHeight: 60; radius: 16; color: Theme.surface; borderColor: Theme.stroke; borderWidth: 1; shadowColor: Theme.black(0.05); shadowRadius: 12; shadowOffsetY: 6 }
                Surface { implicitWidth: 60; implicitHeight: 90; radius: 16; gradient: Theme.placeholderGradient }
                Spinner {}
            }
            RowLayout {
                spacing: 16
                PrimaryButton { text: "تشغيل الآن"; symbol: "play.fill" }
                AppBarButton { systemImage: "heart.fill"; label: "المفضلة" }
            }
            SectionHeader { Layout.fillWidth: true; title: "أفلام مميزة"; subtitle: "١٢٬٣٤٥ فيلم" }
            RowLayout {
                Layout.fillWidth: true
                Layout.fillHeight: true
                EmptyStateView { Layout.fillWidth: true; Layout.fillHeight: true; icon: "film"; title: "لا توجد أفلام مطابقة" }
                ErrorStateView { Layout.fillWidth: true; Layout.fillHeight: true; message: "تعذّر الاتصال بالسيرفر" }
            }
        }
    }

    function test_gallery() {
        for (const appearance of [Appearance.Light, Appearance.Dark]) {
            Theme.forcedAppearance = appearance
            waitForRendering(gallery)
            const image = grabImage(gallery)
            verify(image.width > 0)
            if (testEnvironment.screenshotDirectory.length > 0)
                image.save(testEnvironment.screenshotDirectory + "/style-" + (appearance === Appearance.Dark ? "dark" : "light") + ".png")
        }
        Theme.forcedAppearance = -1
    }
}
