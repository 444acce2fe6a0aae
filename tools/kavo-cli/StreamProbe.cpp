/*
 * Drives one headless playback and condenses what the player controller published into a
 * ProbeReport. The constructor wires the deadline timer and the controller's state and error
 * signals to finished. start configures the controller and opens the address. The caller waits for
 * finished and then calls finish, which reads the controller's values before stopping it. The
 * report prints either as one JSON line or as readable lines.
 */
#include "StreamProbe.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace kavo::cli {
namespace {

QJsonArray tracksJson(const QList<player::PlayerTrack>& tracks) {
    QJsonArray out;
    for (const auto& track : tracks)
        out.append(
            QJsonObject{{QStringLiteral("id"), track.id}, {QStringLiteral("name"), track.name}});
    return out;
}

// A JSON value as text: QJsonDocument writes only arrays and objects, so wrap and unwrap.
QByteArray jsonText(const QJsonValue& value) {
    const QByteArray wrapped = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    // For true, the wrapped text is "[true]", and its middle gives "true".
    return wrapped.mid(1, wrapped.size() - 2);
}

QString trackLine(const QString& what, const QList<player::PlayerTrack>& tracks) {
    QStringList names;
    for (const auto& track : tracks)
        names.append(QStringLiteral("%1 %2").arg(track.id).arg(track.name));
    return what + QStringLiteral(": ") +
           (names.isEmpty() ? QStringLiteral("none") : names.join(QStringLiteral(", ")));
}

QString yesNo(bool value) {
    return value ? QStringLiteral("yes") : QStringLiteral("no");
}

} // namespace

QByteArray ProbeReport::toJson() const {
    // The JSON is written by hand because QJsonObject keeps its keys sorted, which would lose the
    // field order given here.
    const std::pair<const char*, QJsonValue> fields[] = {
        {"states", QJsonArray::fromStringList(states)},
        {"isPlaying", isPlaying},
        {"isBuffering", isBuffering},
        {"hasError", hasError},
        {"position", position},
        {"elapsedText", elapsedText},
        {"remainingText", remainingText},
        {"audioTracks", tracksJson(audioTracks)},
        {"subtitleTracks", tracksJson(subtitleTracks)},
        {"resumeApplied", resumeApplied},
        {"framesDrawn", qint64(framesDrawn)},
    };
    QByteArray text = "{";
    for (const auto& [key, value] : fields) {
        // A size above 1 means a field already follows the opening brace, so a comma goes first.
        if (text.size() > 1)
            text += ',';
        text += '"' + QByteArray(key) + "\":" + jsonText(value);
    }
    return text + '}';
}

QStringList ProbeReport::toLines() const {
    return {
        QStringLiteral("states: ") + states.join(QStringLiteral(", ")),
        QStringLiteral("playing: %1, buffering: %2, error: %3")
            .arg(yesNo(isPlaying), yesNo(isBuffering), yesNo(hasError)),
        QStringLiteral("position: %1 (%2 %3)")
            .arg(position, 0, 'f', 3)
            .arg(elapsedText, remainingText),
        trackLine(QStringLiteral("audio"), audioTracks),
        trackLine(QStringLiteral("subtitles"), subtitleTracks),
        QStringLiteral("resume applied: ") + yesNo(resumeApplied),
        QStringLiteral("frames drawn: %1").arg(framesDrawn),
    };
}

StreamProbe::StreamProbe(const QUrl& url, double resume)
    : m_url(url)
    , m_resume(resume) {
    m_deadline.setSingleShot(true);
    connect(&m_deadline, &QTimer::timeout, this, &StreamProbe::finished);
    // Every state change is recorded by name, and an error or the ended state ends the probe
    // early.
    connect(&m_controller, &player::VLCPlayerController::stateChanged, this, [this] {
        m_states.append(player::stateName(m_controller.state()));
        if (m_controller.hasError() || m_controller.state() == player::PlayerState::ended)
            emit finished();
    });
    connect(&m_controller, &player::VLCPlayerController::hasErrorChanged, this,
            &StreamProbe::finished);
}

void StreamProbe::start(std::chrono::milliseconds duration) {
    m_controller.muteAudioOutput();
    m_controller.attachPictureInPicture(&m_video);
    // Audio is muted, and pictures go to the in-memory container that counts frames. The resume
    // fraction is set before open so the controller has it for this stream. The deadline starts
    // counting before the address is opened.
    m_controller.setPendingResume(m_resume);
    m_deadline.start(duration);
    m_controller.open(m_url);
}

ProbeReport StreamProbe::finish() {
    // Stopping the deadline first keeps a later timeout from emitting finished again.
    m_deadline.stop();
    ProbeReport report;
    report.states = m_states;
    report.isPlaying = m_controller.isPlaying();
    report.isBuffering = m_controller.isBuffering();
    report.hasError = m_controller.hasError();
    report.position = m_controller.position();
    report.elapsedText = m_controller.elapsedText();
    report.remainingText = m_controller.remainingText();
    report.audioTracks = m_controller.audioTracks();
    report.subtitleTracks = m_controller.subtitleTracks();
    report.resumeApplied = m_controller.didApplyResume();
    report.framesDrawn = m_video.framesDrawn();
    // Playback stops only after every value has been copied into the report.
    m_controller.stop();
    return report;
}

} // namespace kavo::cli
