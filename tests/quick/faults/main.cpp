#include "QuickTestEnvironment.h"

#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Kavo_CorePlugin)
Q_IMPORT_QML_PLUGIN(Kavo_UI_StylePlugin)
Q_IMPORT_QML_PLUGIN(Kavo_UIPlugin)

// The screens against a panel whose series details fail with a server error while the rest
// of its answers are sound.
int main(int argc, char** argv) {
    kavo::test::QuickTestEnvironment environment(
        {}, QStringLiteral("/fault/status=500,only=get_series_info"));
    return kavo::test::runQuickTests(argc, argv, "faults", QUICK_TEST_SOURCE_DIR, environment);
}
