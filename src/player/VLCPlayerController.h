#pragma once

#include "PlaybackRules.h"
#include "PlayerTrack.h"
#include "VLCEngine.h"

#include <QObject>
#include <QUrl>
#include <memory>
#include <vector>

struct libvlc_event_t;

namespace kavo::player {

class EngineVideoOutput;
class VLCPiPDrawable;
struct EngineEvent;

// Owns one libVLC media player for the life of a player screen and publishes what the screen
// shows. Main thread only: the engine's notifications arrive on its own threads and are posted
// here, each with the state it carried when it arrived.
class VLCPlayerController : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isPlaying READ isPlaying NOTIFY isPlayingChanged)
    Q_PROPERTY(bool isBuffering READ isBuffering NOTIFY isBufferingChanged)
    Q_PROPERTY(bool hasError READ hasError NOTIFY hasErrorChanged)
    Q_PROPERTY(double position READ position NOTIFY positionChanged)
    Q_PROPERTY(QString elapsedText READ elapsedText NOTIFY elapsedTextChanged)
    Q_PROPERTY(QString remainingText READ remainingText NOTIFY remainingTextChanged)
    Q_PROPERTY(float rate READ rate NOTIFY rateChanged)
    Q_PROPERTY(bool aspectFill READ aspectFill NOTIFY aspectFillChanged)
    Q_PROPERTY(
        QList<kavo::player::PlayerTrack> audioTracks READ audioTracks NOTIFY audioTracksChanged)
    Q_PROPERTY(QList<kavo::player::PlayerTrack> subtitleTracks READ subtitleTracks NOTIFY
                   subtitleTracksChanged)
    Q_PROPERTY(bool isPiPActive READ isPiPActive NOTIFY isPiPActiveChanged)
    Q_PROPERTY(bool isPiPReady READ isPiPReady NOTIFY isPiPReadyChanged)
    Q_PROPERTY(kavo::player::PlayerState state READ state NOTIFY stateChanged)
    // The stream's length in milliseconds; 0 while unknown and for live streams.
    Q_PROPERTY(qint64 duration READ duration NOTIFY durationChanged)
    Q_PROPERTY(bool seekable READ isSeekable NOTIFY seekableChanged)
    // 0 to 100, the engine's normal level being 100.
    Q_PROPERTY(int volume READ volume WRITE setVolume NOTIFY volumeChanged)
    Q_PROPERTY(bool muted READ isMuted WRITE setMuted NOTIFY mutedChanged)
    // Why playback failed, for logs and diagnostics; empty while there is no error.
    Q_PROPERTY(QString errorText READ errorText NOTIFY errorTextChanged)
    Q_PROPERTY(int selectedAudioIndex READ selectedAudioIndex NOTIFY selectedAudioIndexChanged)
    Q_PROPERTY(
        int selectedSubtitleIndex READ selectedSubtitleIndex NOTIFY selectedSubtitleIndexChanged)

public:
    using Track = PlayerTrack;

    explicit VLCPlayerController(QObject* parent = nullptr);
    ~VLCPlayerController() override;

    bool isPlaying() const { return m_flags.isPlaying; }
    bool isBuffering() const { return m_flags.isBuffering; }
    bool hasError() const { return m_flags.hasError; }
    double position() const { return m_position; }
    QString elapsedText() const { return m_elapsedText; }
    QString remainingText() const { return m_remainingText; }
    float rate() const { return m_rate; }
    bool aspectFill() const { return m_aspectFill; }
    QList<Track> audioTracks() const { return m_audioTracks; }
    QList<Track> subtitleTracks() const { return m_subtitleTracks; }
    bool isPiPActive() const { return m_isPiPActive; }
    bool isPiPReady() const { return m_isPiPReady; }
    // The engine's last reported state (the screen needs only the flags above).
    PlayerState state() const { return m_state; }
    qint64 duration() const { return m_duration; }
    bool isSeekable() const { return m_seekable; }
    int volume() const { return m_volume; }
    void setVolume(int volume);
    bool isMuted() const { return m_muted; }
    void setMuted(bool muted);
    QString errorText() const { return m_errorText; }

    bool isScrubbing() const { return m_isScrubbing; }
    double pendingResume() const { return m_resume.pending(); }
    void setPendingResume(double fraction) { m_resume.setPending(fraction); }
    bool didApplyResume() const { return m_resume.didApply(); }
    const std::shared_ptr<VLCPiPDrawable>& piPDrawable() const { return m_piPDrawable; }
    // The engine's player, for reading what it was told; null when libVLC could not start.
    libvlc_media_player_t* enginePlayer() const { return m_player.get(); }

    // Sends the sound to a null output: for headless checks and tests.
    void muteAudioOutput();

    Q_INVOKABLE void open(const QUrl& url);
    Q_INVOKABLE void stop();
    // `containerView` must implement VideoContainer (the video item does).
    Q_INVOKABLE void attachPictureInPicture(QObject* containerView);
    Q_INVOKABLE void togglePictureInPicture();
    Q_INVOKABLE void toggleAspectFill();
    Q_INVOKABLE void refreshTracks();
    Q_INVOKABLE void selectAudioTrack(int index);
    Q_INVOKABLE void selectSubtitleTrack(int index);
    // The list index of the track the engine plays; -1 when none.
    int selectedAudioIndex() const;
    int selectedSubtitleIndex() const;
    Q_INVOKABLE void togglePlayPause();
    Q_INVOKABLE void skipBackward(double seconds);
    Q_INVOKABLE void skipForward(double seconds);
    Q_INVOKABLE void setPlaybackRate(float rate);
    Q_INVOKABLE void beginScrub();
    Q_INVOKABLE void scrub(double fraction);
    Q_INVOKABLE void endScrub(double fraction);

signals:
    void isPlayingChanged();
    void isBufferingChanged();
    void hasErrorChanged();
    void positionChanged();
    void elapsedTextChanged();
    void remainingTextChanged();
    void rateChanged();
    void aspectFillChanged();
    void audioTracksChanged();
    void subtitleTracksChanged();
    void isPiPActiveChanged();
    void isPiPReadyChanged();
    void stateChanged();
    void durationChanged();
    void seekableChanged();
    void volumeChanged();
    void mutedChanged();
    void errorTextChanged();
    void selectedAudioIndexChanged();
    void selectedSubtitleIndexChanged();

private:
    static void receiveEngineEvent(const libvlc_event_t* event, void* opaque);
    void handleEngineEvent(const EngineEvent& event);
    void handleStateChange(PlayerState state);
    void handleTimeChange();
    void attachEvents();
    void detachEvents();

    void setFlags(PlaybackFlags flags);
    void fail(const QString& why);
    void readSelection();
    void readLengthAndSeekable();
    void readSound();
    void setPosition(double position);
    void setTimeTexts(const QString& elapsed, const QString& remaining);
    void setPiPActive(bool active);
    void setPiPReady();

    // The controller as other threads may hold it: cleared on destruction.
    struct Link;

    std::shared_ptr<VLCEngine> m_engine;
    MediaPlayerPtr m_player;
    PlaybackFlags m_flags;
    double m_position = 0;
    QString m_elapsedText = QStringLiteral("00:00");
    QString m_remainingText = QStringLiteral("-00:00");
    float m_rate = 1.0f;
    bool m_aspectFill = false;
    QList<Track> m_audioTracks;
    QList<Track> m_subtitleTracks;
    bool m_isPiPActive = false;
    bool m_isPiPReady = false;
    bool m_isScrubbing = false;
    std::shared_ptr<VLCPiPDrawable> m_piPDrawable;
    ResumeGate m_resume;
    PlayerState m_state = PlayerState::idle;
    qint64 m_duration = 0;
    bool m_seekable = false;
    int m_volume = 100;
    bool m_muted = false;
    QString m_errorText;
    int m_selectedAudioIndex = -1;
    int m_selectedSubtitleIndex = -1;

    bool m_eventsAttached = false;
    std::shared_ptr<Link> m_link;
    // Every output the player was given; the engine may still draw into an earlier one until
    // it stops.
    std::vector<std::unique_ptr<EngineVideoOutput>> m_videoOutputs;
};

} // namespace kavo::player
