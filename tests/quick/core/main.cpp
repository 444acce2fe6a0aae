#include "QuickTestEnvironment.h"

#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Kavo_CorePlugin)

// Kavo.Core from QML: the actions, the phase, the lists through their roles, the account,
// favourites, history and continue watching, against a real panel and database.
int main(int argc, char** argv) {
    kavo::test::QuickTestEnvironment environment(
        {QStringLiteral("--config-json"),
         QStringLiteral(
             R"({"app":{"enabled":true},"channels":[{"name":"A","url":"https://a.example/x"}]})")});
    return kavo::test::runQuickTests(argc, argv, "core", QUICK_TEST_SOURCE_DIR, environment);
}
