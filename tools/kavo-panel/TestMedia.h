#pragma once

#include <QString>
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

    // `directory` holds one folder per version of the recipe.
    explicit TestMedia(QString directory);

    // Makes the media when it is missing: the error message, or nothing once it is there.
    std::optional<QString> ensure();

    QString filmPath(const QString& extension) const;
    QString liveSegmentPath(int index) const;

    // The default directory: kavo-panel/media in the user's cache directory.
    static QString defaultDirectory();

private:
    QString folder() const;
    std::optional<QString> makeInto(const QString& directory) const;

    QString m_directory;
    bool m_ready = false;
};

} // namespace kavo::panel
