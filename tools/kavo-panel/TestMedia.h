#pragma once

#include <QString>
#include <functional>
#include <optional>

namespace kavo::panel {

// The playable media behind every stream address: one short film in Matroska and in MP4 (two
// audio tracks tagged Arabic and English, one Arabic subtitle track) and the segments of a
// looping live channel. Made with ffmpeg on first use and kept in a directory that several
// panels may share.
class TestMedia {
public:
    static constexpr int filmSeconds = 20;
    static constexpr int liveSegmentSeconds = 2;
    static constexpr int liveSegmentCount = 4;
    // The playback benchmark's clip: 1920×1080 at 30 frames a second, H.264, no sound.
    static constexpr int benchClipSeconds = 10;
    static constexpr int benchClipFrames = benchClipSeconds * 30;

    // `directory` holds one folder per version of the recipe.
    explicit TestMedia(QString directory);

    // Makes the media when it is missing: the error message, or nothing once it is there.
    std::optional<QString> ensure();

    QString filmPath(const QString& extension) const;
    QString liveSegmentPath(int index) const;

    // Makes the benchmark's clip when it is missing, apart from the rest: it takes a while, and
    // only the benchmark asks for it. The error message, or nothing once it is there.
    std::optional<QString> ensureBenchClip();
    QString benchClipPath() const;

    // The default directory: kavo-panel/media in the user's cache directory.
    static QString defaultDirectory();

private:
    QString folder() const;
    std::optional<QString> makeInto(const QString& directory) const;
    // Makes a folder of media with `make` unless it exists, built aside and renamed in whole.
    static std::optional<QString>
    ensureFolder(const QString& parent, const QString& folder,
                 const std::function<std::optional<QString>(const QString&)>& make);

    QString m_directory;
    bool m_ready = false;
};

} // namespace kavo::panel
