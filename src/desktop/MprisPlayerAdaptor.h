/*
 * Declares the bus face of the player interface. Because the class derives from
 * QDBusAbstractAdaptor and names its interface in Q_CLASSINFO, Qt exports each Q_PROPERTY under
 * its capitalised name, each public slot as a bus method and Seeked as a bus signal. No property
 * has a NOTIFY, so changes reach the desktop only through MediaControls' announcements.
 */
#pragma once

#include <QDBusAbstractAdaptor>
#include <QDBusObjectPath>
#include <QVariantMap>

namespace kavo::desktop {

class MediaControls;

// org.mpris.MediaPlayer2.Player: the player screen as the desktop's media keys and media
// widget see it. Reads and commands go to MediaControls; with no player up it reads as stopped.
class MprisPlayerAdaptor : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2.Player")
    Q_PROPERTY(QString PlaybackStatus READ playbackStatus)
    Q_PROPERTY(double Rate READ rate WRITE setRate)
    Q_PROPERTY(QVariantMap Metadata READ metadata)
    Q_PROPERTY(double Volume READ volume WRITE setVolume)
    Q_PROPERTY(qlonglong Position READ position)
    Q_PROPERTY(double MinimumRate READ minimumRate)
    Q_PROPERTY(double MaximumRate READ maximumRate)
    Q_PROPERTY(bool CanGoNext READ canGoNext)
    Q_PROPERTY(bool CanGoPrevious READ canGoPrevious)
    Q_PROPERTY(bool CanPlay READ canPlay)
    Q_PROPERTY(bool CanPause READ canPause)
    Q_PROPERTY(bool CanSeek READ canSeek)
    Q_PROPERTY(bool CanControl READ canControl)

public:
    // The adaptor becomes a child of object, which is the object exported with this interface;
    // controls must outlive it.
    MprisPlayerAdaptor(QObject* object, MediaControls& controls);

    QString playbackStatus() const;
    double rate() const;
    void setRate(double rate);
    QVariantMap metadata() const;
    double volume() const;
    void setVolume(double volume);
    qlonglong position() const;
    double minimumRate() const;
    double maximumRate() const;
    bool canGoNext() const;
    bool canGoPrevious() const;
    bool canPlay() const;
    bool canPause() const;
    bool canSeek() const;
    // CanControl is true even with no player up, so the desktop keeps offering the commands;
    // without a player they then do nothing.
    bool canControl() const { return true; }

public slots:
    void Next();
    void Previous();
    void Pause();
    void PlayPause();
    void Stop();
    void Play();
    // Seek takes an offset and SetPosition an absolute position, both in microseconds; SetPosition
    // also names the track id it is meant for.
    void Seek(qlonglong offset);
    void SetPosition(const QDBusObjectPath& trackId, qlonglong position);
    void OpenUri(const QString& uri);

signals:
    // Emitted only after a seek that landed, with the new position in microseconds.
    void Seeked(qlonglong position);

private:
    MediaControls& m_controls;
};

} // namespace kavo::desktop
