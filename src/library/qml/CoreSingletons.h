#pragma once

#include "library/LibraryViewModel.h"
#include "persistence/LocalStore.h"
#include "settings/AppControl.h"
#include "settings/SettingsStore.h"

#include <QtQml/qqml.h>

class QJSEngine;
class QQmlEngine;

// The process-wide objects as QML singletons. Each is the one instance C++ uses; QML never
// owns it.
namespace kavo::qml {

struct LibraryViewModelForeign {
    Q_GADGET
    QML_FOREIGN(kavo::LibraryViewModel)
    QML_NAMED_ELEMENT(LibraryViewModel)
    QML_SINGLETON

public:
    // The application makes the library model; it must be handed over before QML asks for it.
    static void setInstance(LibraryViewModel* library);
    static LibraryViewModel* create(QQmlEngine*, QJSEngine* engine);
};

struct SettingsStoreForeign {
    Q_GADGET
    QML_FOREIGN(kavo::SettingsStore)
    QML_NAMED_ELEMENT(SettingsStore)
    QML_SINGLETON

public:
    static SettingsStore* create(QQmlEngine*, QJSEngine* engine);
};

struct LocalStoreForeign {
    Q_GADGET
    QML_FOREIGN(kavo::LocalStore)
    QML_NAMED_ELEMENT(LocalStore)
    QML_SINGLETON

public:
    static LocalStore* create(QQmlEngine*, QJSEngine* engine);
};

struct AppControlForeign {
    Q_GADGET
    QML_FOREIGN(kavo::AppControl)
    QML_NAMED_ELEMENT(AppControl)
    QML_SINGLETON

public:
    static AppControl* create(QQmlEngine*, QJSEngine* engine);
};

} // namespace kavo::qml
