/*
 * Declares the root MPRIS interface, which Qt exports from these properties and slots on the
 * object the adaptor is attached to. Every property is CONSTANT, so none is ever announced as
 * changed.
 */
#pragma once

#include <QDBusAbstractAdaptor>
#include <QStringList>

namespace kavo::desktop {

class MediaControls;

// org.mpris.MediaPlayer2: who the application is, and raising or quitting it.
class MprisRootAdaptor : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2")
    Q_PROPERTY(QString Identity READ identity CONSTANT)
    Q_PROPERTY(QString DesktopEntry READ desktopEntry CONSTANT)
    Q_PROPERTY(bool CanQuit READ canQuit CONSTANT)
    Q_PROPERTY(bool CanRaise READ canRaise CONSTANT)
    Q_PROPERTY(bool HasTrackList READ hasTrackList CONSTANT)
    Q_PROPERTY(QStringList SupportedUriSchemes READ supportedUriSchemes CONSTANT)
    Q_PROPERTY(QStringList SupportedMimeTypes READ supportedMimeTypes CONSTANT)

public:
    MprisRootAdaptor(QObject* object, MediaControls& controls);

    QString identity() const;
    QString desktopEntry() const;
    bool canQuit() const { return true; }
    bool canRaise() const { return true; }
    // False tells clients not to look for a track list interface on this object.
    bool hasTrackList() const { return false; }
    // Nothing is opened from outside: the catalogue is the panel's.
    QStringList supportedUriSchemes() const { return {}; }
    // Empty like the schemes, which matches OpenUri doing nothing.
    QStringList supportedMimeTypes() const { return {}; }

public slots:
    // Both only emit a MediaControls signal; nothing happens unless something is connected to it.
    void Raise();
    void Quit();

private:
    MediaControls& m_controls;
};

} // namespace kavo::desktop
