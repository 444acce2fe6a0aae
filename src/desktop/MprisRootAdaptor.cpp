/*
 * Answers the root interface's two computed identity values, and turns Raise and Quit into
 * MediaControls' signals, leaving the raising and quitting to whatever listens.
 */
#include "MprisRootAdaptor.h"

#include "MediaControls.h"
#include "model/AppInfo.h"

namespace kavo::desktop {

MprisRootAdaptor::MprisRootAdaptor(QObject* object, MediaControls& controls)
    : QDBusAbstractAdaptor(object)
    , m_controls(controls) {}

QString MprisRootAdaptor::identity() const {
    return QStringLiteral("Kavo");
}

QString MprisRootAdaptor::desktopEntry() const {
    return QString::fromLatin1(bundleIdentifier);
}

void MprisRootAdaptor::Raise() {
    emit m_controls.raiseRequested();
}

void MprisRootAdaptor::Quit() {
    emit m_controls.quitRequested();
}

} // namespace kavo::desktop
