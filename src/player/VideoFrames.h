#pragma once

#include <QByteArray>
#include <QSize>
#include <functional>
#include <map>
#include <mutex>

struct libvlc_media_player_t;

namespace kavo::player {

// One picture as the engine delivered it: rows of 32-bit pixels, blue green red and an unused
// byte (QImage::Format_RGB32 on little-endian machines).
struct VideoFrame {
    QByteArray pixels;
    QSize size;
    int bytesPerLine = 0;
    // Counts the engine's pictures from 1; 0 while none arrived.
    quint64 serial = 0;

    bool isNull() const { return serial == 0; }
};

// Receives a player's pictures through libVLC's memory callbacks. The engine decodes into a
// private buffer; each displayed picture is copied into the shared frame under a lock, where
// views on the render thread take it without ever waiting for the decoder.
class VideoFrames {
public:
    using FormatListener = std::function<void(QSize)>;
    using FrameListener = std::function<void()>;

    VideoFrames() = default;
    VideoFrames(const VideoFrames&) = delete;
    VideoFrames& operator=(const VideoFrames&) = delete;

    // Makes this object the player's video output. It must outlive the player's playback:
    // stop the player before releasing it.
    void attachTo(libvlc_media_player_t* player);
    // Removes any memory output from a stopped player.
    static void detachFrom(libvlc_media_player_t* player);

    VideoFrame latest() const;
    quint64 framesDelivered() const;
    // The size of the current picture format, empty before the first one.
    QSize format() const;

    // Called on the engine's thread when a picture format is set up.
    void setFormatListener(FormatListener listener);
    // Called on the engine's thread after each new picture. Removing a listener waits for a
    // call in progress, so its owner may go away right after.
    int addFrameListener(FrameListener listener);
    void removeFrameListener(int id);

private:
    static unsigned setup(void** opaque, char* chroma, unsigned* width, unsigned* height,
                          unsigned* pitches, unsigned* lines);
    static void* lock(void* opaque, void** planes);
    static void display(void* opaque, void* picture);

    QSize displaySize(QSize decoded) const;
    void publishFrame();

    libvlc_media_player_t* m_player = nullptr;
    // Written only by the engine's video thread between setup and cleanup.
    QByteArray m_decodeBuffer;
    QSize m_decodeSize;

    mutable std::mutex m_frameMutex;
    VideoFrame m_latest;
    QSize m_format;

    std::mutex m_listenerMutex;
    FormatListener m_formatListener;
    std::map<int, FrameListener> m_frameListeners;
    int m_nextListenerID = 1;
};

} // namespace kavo::player
