#pragma once

#include "PictureConverter.h"
#include "RecentFrames.h"

#include <QByteArray>
#include <QSize>
#include <functional>
#include <map>
#include <mutex>
#include <vector>

struct libvlc_media_player_t;

namespace kavo::player {

// Receives a player's pictures through libVLC's memory callbacks. The engine hands each
// picture over in the decoder's planar layout and, when it is displayed, it is converted once,
// on the engine's thread, into a buffer of a small pool. It joins the recent frames as it is,
// without a copy: views on the render thread share its bytes until they have uploaded
// them, and the engine only ever writes into a buffer nobody else holds. Views never wait for
// the decoder.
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

    // The picture a view that last drew `shown` draws next: the one after it, or the newest
    // when the pictures in between are no longer kept. Null while none arrived.
    VideoFrame frameAfter(quint64 shown) const;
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
    static void unlock(void* opaque, void* picture, void* const* planes);
    static void display(void* opaque, void* picture);

    QSize displaySize(QSize decoded) const;
    // The engine's threads, under the frame lock.
    qsizetype takeFreeBuffer();
    void publishFrame(qsizetype buffer);

    libvlc_media_player_t* m_player = nullptr;
    // The engine's display thread only.
    PictureConverter m_converter;

    mutable std::mutex m_frameMutex;
    RecentFrames m_recent;
    quint64 m_delivered = 0;
    QSize m_format;
    // The pool: a buffer is free when the pool holds its only reference (no frame shares it)
    // and the engine is not writing into it.
    std::vector<QByteArray> m_buffers;
    std::vector<bool> m_writing;
    qsizetype m_bufferBytes = 0;

    std::mutex m_listenerMutex;
    FormatListener m_formatListener;
    std::map<int, FrameListener> m_frameListeners;
    int m_nextListenerID = 1;
};

} // namespace kavo::player
