/*
 * Wraps one libVLC media player for the screen: opening a URL, transport, volume, tracks,
 * scrubbing, aspect crop and picture in picture, most of them exposed as values that emit a change
 * signal only when they differ. Engine notifications arrive on libVLC's threads in
 * receiveEngineEvent, are translated there and queued to the controller's thread, where
 * handleEngineEvent reads the player again and updates the state. The shared Link lets the
 * picture-in-picture drawable's callbacks reach the controller only while it is alive; the
 * destructor clears it first, then stops, before releasing the outputs, the drawable and the
 * player in that order.
 */
#include "VLCPlayerController.h"

#include "AudioSession.h"
#include "EngineEvent.h"
#include "EngineTracks.h"
#include "EngineVideoOutput.h"
#include "PiPWindowControl.h"
#include "TimeText.h"
#include "VLCPiPDrawable.h"
#include "VLCPiPMediaController.h"
#include "VideoContainer.h"
#include "VideoFrames.h"

#include <QLoggingCategory>
#include <mutex>
#include <vlc/vlc.h>

namespace kavo::player {
namespace {

Q_LOGGING_CATEGORY(playerLog, "kavo.player")

constexpr const char* networkCachingOption = ":network-caching=1500";

// Each engine track gets its position in the list as the id the screen uses, so selection goes by
// index, not by engine id.
QList<PlayerTrack> numbered(const QList<EngineTrack>& tracks) {
    QList<PlayerTrack> out;
    out.reserve(tracks.size());
    for (qsizetype i = 0; i < tracks.size(); ++i)
        out.append({int(i), tracks[i].name});
    return out;
}

} // namespace

struct VLCPlayerController::Link {
    std::mutex mutex;
    // Set to this in the constructor and cleared under the mutex in the destructor; post reads it
    // under the same lock.
    VLCPlayerController* controller = nullptr;

    // Runs `work` on the controller's thread if the controller is still alive then.
    template <typename Work>
    void post(Work work) {
        // The queued call has the controller as its context object, so Qt discards it if the
        // controller is destroyed before it runs.
        const std::lock_guard guard(mutex);
        if (controller)
            QMetaObject::invokeMethod(
                controller, [target = controller, work] { work(*target); }, Qt::QueuedConnection);
    }
};

// m_engine is null when libVLC could not start, and m_player then stays null; the methods the
// screen calls check m_player before using it.
VLCPlayerController::VLCPlayerController(QObject* parent)
    : QObject(parent)
    , m_engine(VLCEngine::shared())
    , m_link(std::make_shared<Link>()) {
    m_link->controller = this;
    if (m_engine)
        m_player = m_engine->newPlayer();
    if (!m_player)
        qCWarning(playerLog) << "libVLC could not start; nothing can be played";
}

namespace {

// A change of one observed value: stored and announced only when it differs.
template <typename T, typename Signal>
void assign(VLCPlayerController* controller, T& field, const T& value, Signal changed) {
    if (field == value)
        return;
    field = value;
    emit(controller->*changed)();
}

} // namespace

VLCPlayerController::~VLCPlayerController() {
    {
        // Cleared first, so drawable callbacks that post from now on are dropped instead of
        // queuing onto an object being destroyed.
        const std::lock_guard guard(m_link->mutex);
        m_link->controller = nullptr;
    }
    // stop() runs before the outputs, the drawable and the player are released, so the player is
    // stopped and its events detached while all three still exist.
    stop();
    m_videoOutputs.clear();
    m_piPDrawable.reset();
    m_player.reset();
}

void VLCPlayerController::muteAudioOutput() {
    if (m_player)
        libvlc_audio_output_set(m_player.get(), "adummy");
}

void VLCPlayerController::open(const QUrl& url) {
    AudioSession& session = AudioSession::shared();
    session.setCategory(AudioSession::Category::playback, AudioSession::Mode::moviePlayback);
    session.setActive(true);

    // Events are attached before playback starts so the first state changes are not missed; a
    // repeat call attaches nothing.
    attachEvents();
    // libVLC takes any text as a location; one without a scheme can never be opened.
    libvlc_media_t* media = nullptr;
    // A relative URL such as "movie.mp4", or an invalid one, never reaches libVLC and ends in
    // fail().
    if (m_player && url.isValid() && !url.isRelative())
        media = libvlc_media_new_location(m_engine->instance(), url.toEncoded().constData());
    if (!media) {
        fail(m_player ? QStringLiteral("not a playable address: ") + url.toDisplayString()
                      : QStringLiteral("libVLC could not start"));
        return;
    }
    libvlc_media_add_option(media, networkCachingOption);
    libvlc_media_player_set_media(m_player.get(), media);
    libvlc_media_release(media);
    // The chosen level applies to this stream too.
    libvlc_audio_set_volume(m_player.get(), m_volume);
    libvlc_audio_set_mute(m_player.get(), m_muted);
    // A nonzero return means playback could not start; fail() sets the error flag and text but
    // keeps the playing and buffering flags.
    if (libvlc_media_player_play(m_player.get()) != 0)
        fail(QStringLiteral("libVLC could not start playback"));
}

void VLCPlayerController::fail(const QString& why) {
    // Only hasError changes here; the text is stored only when it differs, so a repeat failure
    // with the same reason emits no text change.
    setFlags({m_flags.isPlaying, m_flags.isBuffering, true});
    assign(this, m_errorText, why, &VLCPlayerController::errorTextChanged);
}

void VLCPlayerController::setVolume(int volume) {
    volume = std::clamp(volume, 0, 100);
    if (m_player)
        libvlc_audio_set_volume(m_player.get(), volume);
    assign(this, m_volume, volume, &VLCPlayerController::volumeChanged);
}

void VLCPlayerController::setMuted(bool muted) {
    if (m_player)
        libvlc_audio_set_mute(m_player.get(), muted);
    assign(this, m_muted, muted, &VLCPlayerController::mutedChanged);
}

void VLCPlayerController::stop() {
    // An active picture-in-picture window is closed first, while the player still runs.
    if (m_isPiPActive && m_piPDrawable) {
        if (const auto control = m_piPDrawable->windowControl())
            control->stopPictureInPicture();
    }
    if (m_player) {
        libvlc_media_player_stop(m_player.get());
        VideoFrames::detachFrom(m_player.get());
    }
    detachEvents();
    AudioSession::shared().setActive(false, true);
}

void VLCPlayerController::attachPictureInPicture(QObject* containerView) {
    if (!m_player)
        return;
    // The drawable casts the view to VideoContainer again on every use, so a view that does not
    // implement it is refused here.
    if (!qobject_cast<VideoContainer*>(containerView)) {
        qCWarning(playerLog) << "not a video container:" << containerView;
        return;
    }
    auto drawable = VLCPiPDrawable::create(containerView, m_player);
    // Both callbacks hold the Link, not the controller, and post to the controller's thread, since
    // the drawable may call them from any thread and may outlive the controller.
    drawable->setOnStateChange([link = m_link](bool started) {
        link->post(
            [started](VLCPlayerController& controller) { controller.setPiPActive(started); });
    });
    drawable->setOnReady([link = m_link] {
        link->post([](VLCPlayerController& controller) { controller.setPiPReady(); });
    });
    m_piPDrawable = drawable;
    m_videoOutputs.push_back(std::make_unique<EngineVideoOutput>(m_player.get(), drawable));
}

void VLCPlayerController::togglePictureInPicture() {
    // Until the engine has handed over its window control, a toggle does nothing.
    const auto control = m_piPDrawable ? m_piPDrawable->windowControl() : nullptr;
    if (!control)
        return;
    // The choice follows the last state reported through setPiPActive, not a query of the window.
    if (m_isPiPActive)
        control->stopPictureInPicture();
    else
        control->startPictureInPicture();
}

void VLCPlayerController::toggleAspectFill() {
    m_aspectFill = !m_aspectFill;
    // Emitted on every toggle; "16:9" crops the picture to that shape and nullptr restores the
    // full picture.
    emit aspectFillChanged();
    if (m_player)
        libvlc_video_set_crop_geometry(m_player.get(), m_aspectFill ? "16:9" : nullptr);
}

void VLCPlayerController::refreshTracks() {
    if (!m_player)
        return;
    const auto audio = numbered(audioTracksOf(m_player.get()));
    // The lists are compared whole, so a change signal fires only when the names or the count
    // differ.
    if (audio != m_audioTracks) {
        m_audioTracks = audio;
        emit audioTracksChanged();
    }
    const auto subtitles = numbered(subtitleTracksOf(m_player.get()));
    if (subtitles != m_subtitleTracks) {
        m_subtitleTracks = subtitles;
        emit subtitleTracksChanged();
    }
    readSelection();
}

void VLCPlayerController::readSelection() {
    assign(this, m_selectedAudioIndex, selectedAudioIndex(),
           &VLCPlayerController::selectedAudioIndexChanged);
    assign(this, m_selectedSubtitleIndex, selectedSubtitleIndex(),
           &VLCPlayerController::selectedSubtitleIndexChanged);
}

void VLCPlayerController::readLengthAndSeekable() {
    if (!m_player)
        return;
    assign(this, m_duration,
           qint64(std::max<libvlc_time_t>(0, libvlc_media_player_get_length(m_player.get()))),
           &VLCPlayerController::durationChanged);
    assign(this, m_seekable, libvlc_media_player_is_seekable(m_player.get()) != 0,
           &VLCPlayerController::seekableChanged);
}

// The engine reports the level of its audio output, which may differ from the one asked for
// while no output exists yet; the level asked for stays what the screen shows.
void VLCPlayerController::readSound() {
    if (!m_player)
        return;
    const int muted = libvlc_audio_get_mute(m_player.get());
    // A negative answer means the engine cannot tell, and the stored mute state is kept; the
    // volume level is never read back.
    if (muted >= 0)
        assign(this, m_muted, muted != 0, &VLCPlayerController::mutedChanged);
}

void VLCPlayerController::selectAudioTrack(int index) {
    if (!m_player)
        return;
    const auto tracks = audioTracksOf(m_player.get());
    // An index outside the listed tracks is ignored and leaves the selection as it was.
    if (!isTrackIndex(index, int(tracks.size())))
        return;
    // Choosing an audio track deselects the others.
    libvlc_audio_set_track(m_player.get(), tracks[index].engineID);
    readSelection();
}

void VLCPlayerController::selectSubtitleTrack(int index) {
    if (!m_player)
        return;
    // Subtitles are switched off first, so an out-of-range index such as -1 leaves none selected.
    libvlc_video_set_spu(m_player.get(), -1);
    const auto tracks = subtitleTracksOf(m_player.get());
    if (isTrackIndex(index, int(tracks.size())))
        libvlc_video_set_spu(m_player.get(), tracks[index].engineID);
    readSelection();
}

int VLCPlayerController::selectedAudioIndex() const {
    if (!m_player)
        return -1;
    return selectedIndex(audioTracksOf(m_player.get()), libvlc_audio_get_track(m_player.get()));
}

int VLCPlayerController::selectedSubtitleIndex() const {
    if (!m_player)
        return -1;
    return selectedIndex(subtitleTracksOf(m_player.get()), libvlc_video_get_spu(m_player.get()));
}

void VLCPlayerController::togglePlayPause() {
    if (!m_player)
        return;
    if (libvlc_media_player_is_playing(m_player.get()))
        libvlc_media_player_set_pause(m_player.get(), 1);
    else
        libvlc_media_player_play(m_player.get());
}

void VLCPlayerController::skipBackward(double seconds) {
    if (m_player)
        jumpBy(m_player.get(), -seconds);
}

void VLCPlayerController::skipForward(double seconds) {
    if (m_player)
        jumpBy(m_player.get(), seconds);
}

// The rate is stored and announced only on change but sent to the engine on every call, so a
// repeat call reapplies it.
void VLCPlayerController::setPlaybackRate(float rate) {
    if (rate != m_rate) {
        m_rate = rate;
        emit rateChanged();
    }
    if (m_player)
        libvlc_media_player_set_rate(m_player.get(), rate);
}

// While scrubbing, the engine's time reports no longer move the position or the time texts;
// scrub() only moves the shown position, without seeking.
void VLCPlayerController::beginScrub() {
    m_isScrubbing = true;
}

void VLCPlayerController::scrub(double fraction) {
    setPosition(fraction);
}

void VLCPlayerController::endScrub(double fraction) {
    // Seeks once, on release, to the chosen fraction; the shown position stays where scrub last
    // put it until the next time report.
    if (m_player)
        libvlc_media_player_set_position(m_player.get(), float(fraction));
    m_isScrubbing = false;
}

void VLCPlayerController::receiveEngineEvent(const libvlc_event_t* event, void* opaque) {
    // Runs on a libVLC thread: only translateEvent is called here, and every state change waits
    // for the queued call on the controller's thread.
    auto* self = static_cast<VLCPlayerController*>(opaque);
    const auto translated = translateEvent(*event, self->m_player.get());
    if (!translated)
        return;
    QMetaObject::invokeMethod(
        self, [self, engineEvent = *translated] { self->handleEngineEvent(engineEvent); },
        Qt::QueuedConnection);
}

void VLCPlayerController::handleEngineEvent(const EngineEvent& event) {
    switch (event.kind) {
    case EngineEvent::Kind::stateChanged:
        handleStateChange(event.state);
        break;
    case EngineEvent::Kind::timeChanged:
        handleTimeChange();
        break;
    case EngineEvent::Kind::tracksChanged:
        refreshTracks();
        break;
    case EngineEvent::Kind::selectionChanged:
        readSelection();
        break;
    case EngineEvent::Kind::lengthChanged:
    case EngineEvent::Kind::seekableChanged:
        readLengthAndSeekable();
        break;
    case EngineEvent::Kind::soundChanged:
        readSound();
        break;
    }
}

void VLCPlayerController::handleStateChange(PlayerState state) {
    // The new flags come from afterStateChange, given the old flags, the new state and whether the
    // engine says it is playing.
    setFlags(afterStateChange(m_flags, state, libvlc_media_player_is_playing(m_player.get())));
    // An error text already set by fail() is kept; otherwise a generic one is stored.
    if (state == PlayerState::error && m_errorText.isEmpty())
        assign(this, m_errorText, QStringLiteral("the stream could not be played"),
               &VLCPlayerController::errorTextChanged);
    if (state != m_state) {
        m_state = state;
        emit stateChanged();
    }
    // Tracks, length, seekability and a pending resume are handled only on reaching the playing
    // state.
    if (state != PlayerState::playing)
        return;
    refreshTracks();
    readLengthAndSeekable();
    // A pending resume fraction is applied here as a position: 0.4 seeks to 40% of the stream.
    if (const auto fraction = m_resume.take())
        libvlc_media_player_set_position(m_player.get(), float(*fraction));
}

void VLCPlayerController::handleTimeChange() {
    // The picture-in-picture window is told to reread time and state on every time report, even
    // while scrubbing.
    if (m_piPDrawable) {
        if (const auto control = m_piPDrawable->windowControl())
            control->invalidatePlaybackState();
    }
    if (m_isScrubbing)
        return;
    libvlc_media_player_t* player = m_player.get();
    setPosition(std::max(0.0f, libvlc_media_player_get_position(player)));
    const libvlc_time_t time = libvlc_media_player_get_time(player);
    // remainingText gets the length as reported, so an unknown length reads "-00:00".
    setTimeTexts(player::elapsedText(time),
                 player::remainingText(time, libvlc_media_player_get_length(player)));
}

void VLCPlayerController::attachEvents() {
    if (m_eventsAttached || !m_player)
        return;
    libvlc_event_manager_t* events = libvlc_media_player_event_manager(m_player.get());
    for (const int type : observedEventTypes())
        libvlc_event_attach(events, type, &VLCPlayerController::receiveEngineEvent, this);
    m_eventsAttached = true;
}

// Detaching waits for a notification being delivered, so none reaches this object afterwards.
void VLCPlayerController::detachEvents() {
    if (!m_eventsAttached)
        return;
    libvlc_event_manager_t* events = libvlc_media_player_event_manager(m_player.get());
    for (const int type : observedEventTypes())
        libvlc_event_detach(events, type, &VLCPlayerController::receiveEngineEvent, this);
    m_eventsAttached = false;
}

void VLCPlayerController::setFlags(PlaybackFlags flags) {
    const PlaybackFlags old = std::exchange(m_flags, flags);
    if (old.isPlaying != flags.isPlaying)
        emit isPlayingChanged();
    if (old.hasError != flags.hasError)
        emit hasErrorChanged();
    if (old.isBuffering != flags.isBuffering)
        emit isBufferingChanged();
}

void VLCPlayerController::setPosition(double position) {
    if (position == m_position)
        return;
    m_position = position;
    emit positionChanged();
}

void VLCPlayerController::setTimeTexts(const QString& elapsed, const QString& remaining) {
    if (elapsed != m_elapsedText) {
        m_elapsedText = elapsed;
        emit elapsedTextChanged();
    }
    if (remaining != m_remainingText) {
        m_remainingText = remaining;
        emit remainingTextChanged();
    }
}

void VLCPlayerController::setPiPActive(bool active) {
    if (active == m_isPiPActive)
        return;
    m_isPiPActive = active;
    emit isPiPActiveChanged();
}

void VLCPlayerController::setPiPReady() {
    if (m_isPiPReady)
        return;
    m_isPiPReady = true;
    emit isPiPReadyChanged();
}

} // namespace kavo::player
