#pragma once

#include "player/HeadlessVideoContainer.h"
#include "player/VLCPlayerController.h"

#include <QJsonObject>
#include <QStringList>
#include <QTimer>
#include <QUrl>
#include <chrono>

namespace kavo::cli {

// What the player controller published while a stream played, as it stood at the end.
struct ProbeReport {
    QStringList states;
    bool isPlaying = false;
    bool isBuffering = false;
    bool hasError = false;
    double position = 0;
    QString elapsedText;
    QString remainingText;
    QList<player::PlayerTrack> audioTracks;
    QList<player::PlayerTrack> subtitleTracks;
    bool resumeApplied = false;
    quint64 framesDrawn = 0;

    // One line of JSON with the keys in the order above.
    QByteArray toJson() const;
    QStringList toLines() const;
};

// Plays one address headless (pictures to memory, sound to a null output) through the player
// controller, for a while or until the stream fails or ends.
class StreamProbe : public QObject {
    Q_OBJECT

public:
    StreamProbe(const QUrl& url, double resume);

    void start(std::chrono::milliseconds duration);
    // Stops playback; the report keeps the values as they stood just before.
    ProbeReport finish();

signals:
    void finished();

private:
    QUrl m_url;
    double m_resume;
    player::VLCPlayerController m_controller;
    player::HeadlessVideoContainer m_video;
    QStringList m_states;
    QTimer m_deadline;
};

} // namespace kavo::cli
