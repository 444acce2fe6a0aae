#include "QuickTestEnvironment.h"

#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Kavo_CorePlugin)
Q_IMPORT_QML_PLUGIN(Kavo_UI_StylePlugin)
Q_IMPORT_QML_PLUGIN(Kavo_UIPlugin)

// The palette, the symbols and the shared components, bound to the real stores.
int main(int argc, char** argv) {
    kavo::test::QuickTestEnvironment environment;
    return kavo::test::runQuickTests(argc, argv, "ui", QUICK_TEST_SOURCE_DIR, environment);
}
