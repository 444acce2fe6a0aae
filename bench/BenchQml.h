#pragma once

#include <QQmlEngine>
#include <QVariantMap>

class QQuickItem;

namespace kavo::bench {

// Makes the application's QML modules (compiled into kavo-bench) known to `engine`.
void addKavoModules(QQmlEngine& engine);

// An item made from QML text with the given properties set before it completes, owned by the
// caller. Exits with the engine's errors when it cannot be made.
QQuickItem* createItem(QQmlEngine& engine, const QByteArray& qml,
                       const QVariantMap& properties = {});

} // namespace kavo::bench
