/*
 * Links the application's QML plugins statically into the benchmark and provides two helpers: one
 * registers their import path on an engine, the other builds an item from inline QML.
 * addKavoModules must be called on an engine before createItem compiles text that imports Kavo
 * modules.
 */
#include "BenchQml.h"

#include <QQmlComponent>
#include <QQuickItem>
#include <QtQml/qqmlextensionplugin.h>
#include <cstdio>
#include <cstdlib>

Q_IMPORT_QML_PLUGIN(Kavo_CorePlugin)
Q_IMPORT_QML_PLUGIN(Kavo_UI_StylePlugin)
Q_IMPORT_QML_PLUGIN(Kavo_UIPlugin)
Q_IMPORT_QML_PLUGIN(Kavo_PlayerPlugin)

namespace kavo::bench {

void addKavoModules(QQmlEngine& engine) {
    // The modules are compiled in; Qt 6.4 does not look for them in the resources by itself.
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
}

QQuickItem* createItem(QQmlEngine& engine, const QByteArray& qml, const QVariantMap& properties) {
    QQmlComponent component(&engine);
    // The URL only names the inline text in error messages and for relative lookups; nothing is
    // read from disk.
    component.setData(qml, QUrl(QStringLiteral("bench.qml")));
    QObject* object = component.createWithInitialProperties(properties);
    auto* item = qobject_cast<QQuickItem*>(object);
    if (!item) {
        std::fprintf(stderr, "cannot make the benchmark's item: %s\n",
                     qPrintable(component.errorString()));
        std::exit(1);
    }
    // C++ ownership keeps the JavaScript garbage collector from deleting the item, so its lifetime
    // is entirely the caller's.
    QQmlEngine::setObjectOwnership(item, QQmlEngine::CppOwnership);
    return item;
}

} // namespace kavo::bench
