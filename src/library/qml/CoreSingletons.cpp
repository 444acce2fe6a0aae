/*
 * Hands the process's single objects to QML as singletons. The library model and programme guide
 * must first be stored through setInstance, while the settings, store and control objects come
 * from their own shared() accessors. Every create call marks its object as C++-owned, so the
 * JavaScript engine never deletes it.
 */
#include "CoreSingletons.h"

#include "GuideElements.h"

#include <QJSEngine>

namespace kavo::qml {
namespace {

// Set by the application; while still null, create stops the process with qFatal.
LibraryViewModel* libraryInstance = nullptr;
ProgrammeGuide* guideInstance = nullptr;

// Q_ASSERT is compiled out of release builds, so the thread check runs only in debug builds.
template <typename T>
T* keptByCpp(T* object, QJSEngine* engine) {
    Q_ASSERT(object && object->thread() == engine->thread());
    QJSEngine::setObjectOwnership(object, QJSEngine::CppOwnership);
    return object;
}

} // namespace

void LibraryViewModelForeign::setInstance(LibraryViewModel* library) {
    libraryInstance = library;
}

LibraryViewModel* LibraryViewModelForeign::create(QQmlEngine*, QJSEngine* engine) {
    if (!libraryInstance)
        qFatal("Kavo: the library model must exist before QML uses it");
    return keptByCpp(libraryInstance, engine);
}

void ProgrammeGuideForeign::setInstance(ProgrammeGuide* guide) {
    guideInstance = guide;
}

ProgrammeGuide* ProgrammeGuideForeign::create(QQmlEngine*, QJSEngine* engine) {
    if (!guideInstance)
        qFatal("Kavo: the programme guide must exist before QML uses it");
    return keptByCpp(guideInstance, engine);
}

SettingsStore* SettingsStoreForeign::create(QQmlEngine*, QJSEngine* engine) {
    return keptByCpp(&SettingsStore::shared(), engine);
}

LocalStore* LocalStoreForeign::create(QQmlEngine*, QJSEngine* engine) {
    return keptByCpp(&LocalStore::shared(), engine);
}

AppControl* AppControlForeign::create(QQmlEngine*, QJSEngine* engine) {
    return keptByCpp(&AppControl::shared(), engine);
}

} // namespace kavo::qml
