#pragma once

#include "PictureConverter.h"
#include "RecentFrames.h"

#include <QByteArray>
#include <QSize>
#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <vector>

struct libvlc_media_player_t;

namespace kavo::player {

// Receives a player's pictures through libVLC's memory callbacks. The engine hands each
// picture over in the decoder's planar layout, into a buffer of a small pool. When it is
// displayed it joins the recent frames as it is, or, for views that draw RGB, converted once,
// on the engine's thread, into a buffer of a second pool. Either way without a copy: views
// share the bytes until they have drawn or uploaded them, and the engine only ever writes
// into a buffer nobody else holds. Views never wait for the decoder.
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
    // Views that paint on the processor convert pictures as they draw them, straight into the
    // window; others draw RGB. Pictures displayed from now on come in the layout asked for.
    void setPlanarWanted(bool planar) { m_planarWanted = planar; }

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

    // Buffers that frames share: one is free when the pool holds its only reference (no frame
    // shares it) and the engine is not writing into it. The pool settles at three or four.
    class BufferPool {
    public:
        void reset(size_t bytes);
        qsizetype take();
        void release(qsizetype buffer);
        QByteArray& operator[](qsizetype buffer) { return m_buffers[size_t(buffer)]; }
        bool holds(qsizetype buffer) const { return buffer < qsizetype(m_buffers.size()); }

    private:
        std::vector<QByteArray> m_buffers;
        std::vector<bool> m_writing;
        qsizetype m_bytes = 0;
    };
    void publishFrame(VideoFrame frame);

    libvlc_media_player_t* m_player = nullptr;
    std::atomic_bool m_planarWanted = false;
    // The engine's display thread only.
    PictureConverter m_converter;
    PlanarLayout m_layout;

    // The pools, the recent frames and the format: under the frame lock.
    mutable std::mutex m_frameMutex;
    RecentFrames m_recent;
    quint64 m_delivered = 0;
    QSize m_format;
    // The pictures as the engine writes them, and, for views that draw RGB, their colours.
    BufferPool m_planes;
    BufferPool m_colours;

    std::mutex m_listenerMutex;
    FormatListener m_formatListener;
    std::map<int, FrameListener> m_frameListeners;
    int m_nextListenerID = 1;
};

} // namespace kavo::player
