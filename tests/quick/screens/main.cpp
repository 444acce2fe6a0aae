#include "QuickTestEnvironment.h"

#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Kavo_CorePlugin)
Q_IMPORT_QML_PLUGIN(Kavo_UI_StylePlugin)
Q_IMPORT_QML_PLUGIN(Kavo_UIPlugin)

// The home, favourites, history and settings screens over the real core, a real database and
// a real panel whose operator configuration publishes one channel link.
int main(int argc, char** argv) {
    kavo::test::QuickTestEnvironment environment(
        {QStringLiteral("--config-json"),
         QStringLiteral(R"({"app":{"enabled":true},"channels":[)"
                        R"({"name":"قناة المشغل","url":"https://t.me/operator"},)"
                        R"({"name":"بلا عنوان","url":"not a url"}]})")});
    return kavo::test::runQuickTests(argc, argv, "screens", QUICK_TEST_SOURCE_DIR, environment);
}
