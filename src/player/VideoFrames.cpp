#include "VideoFrames.h"

#include <algorithm>
#include <cstring>
#include <vlc/vlc.h>

namespace kavo::player {

void VideoFrames::attachTo(libvlc_media_player_t* player) {
    m_player = player;
    libvlc_video_set_callbacks(player, &VideoFrames::lock, &VideoFrames::unlock,
                               &VideoFrames::display, this);
    libvlc_video_set_format_callbacks(player, &VideoFrames::setup, nullptr);
}

void VideoFrames::detachFrom(libvlc_media_player_t* player) {
    libvlc_video_set_callbacks(player, nullptr, nullptr, nullptr, nullptr);
    libvlc_video_set_format_callbacks(player, nullptr, nullptr);
}

VideoFrame VideoFrames::frameAfter(quint64 shown) const {
    const std::lock_guard guard(m_frameMutex);
    return m_recent.after(shown);
}

quint64 VideoFrames::framesDelivered() const {
    const std::lock_guard guard(m_frameMutex);
    return m_delivered;
}

QSize VideoFrames::format() const {
    const std::lock_guard guard(m_frameMutex);
    return m_format;
}

void VideoFrames::setFormatListener(FormatListener listener) {
    const std::lock_guard guard(m_listenerMutex);
    m_formatListener = std::move(listener);
}

int VideoFrames::addFrameListener(FrameListener listener) {
    const std::lock_guard guard(m_listenerMutex);
    const int id = m_nextListenerID++;
    m_frameListeners.emplace(id, std::move(listener));
    return id;
}

void VideoFrames::removeFrameListener(int id) {
    const std::lock_guard guard(m_listenerMutex);
    m_frameListeners.erase(id);
}

// The decoder's buffer may be padded beyond the picture (160x120 decodes into 160x128 or
// more), so the picture's own size is asked of the media, with non-square pixels widened;
// libVLC scales to whatever size the callback asks for.
QSize VideoFrames::displaySize(QSize decoded) const {
    libvlc_media_t* media = libvlc_media_player_get_media(m_player);
    if (!media)
        return decoded;
    libvlc_media_track_t** tracks = nullptr;
    const unsigned count = libvlc_media_tracks_get(media, &tracks);
    QSize size = decoded;
    for (unsigned i = 0; i < count; ++i) {
        const libvlc_media_track_t* track = tracks[i];
        if (track->i_type != libvlc_track_video || track->video->i_width == 0 ||
            track->video->i_height == 0)
            continue;
        qint64 width = track->video->i_width;
        if (track->video->i_sar_num > 0 && track->video->i_sar_den > 0)
            width = width * track->video->i_sar_num / track->video->i_sar_den;
        size = QSize(int(width), int(track->video->i_height));
        break;
    }
    libvlc_media_tracks_release(tracks, count);
    libvlc_media_release(media);
    return size;
}

unsigned VideoFrames::setup(void** opaque, char* chroma, unsigned* width, unsigned* height,
                            unsigned* pitches, unsigned* lines) {
    auto* self = static_cast<VideoFrames*>(*opaque);
    const QSize size = self->displaySize(QSize(int(*width), int(*height)));
    if (!self->m_converter.setSize(size))
        return 0;
    std::memcpy(chroma, "I420", 4);
    *width = unsigned(size.width());
    *height = unsigned(size.height());
    for (size_t plane = 0; plane < 3; ++plane) {
        pitches[plane] = self->m_converter.pitches()[plane];
        lines[plane] = self->m_converter.lines()[plane];
    }
    {
        const std::lock_guard guard(self->m_frameMutex);
        self->m_format = size;
        // A new format (a new stream, a new size): buffers of the old one are let go; frames
        // that views still hold keep theirs alive until they are done.
        self->m_buffers.clear();
        self->m_writing.clear();
        self->m_bufferBytes = self->m_converter.rgbBytes();
    }
    const std::lock_guard guard(self->m_listenerMutex);
    if (self->m_formatListener)
        self->m_formatListener(size);
    return 1;
}

qsizetype VideoFrames::takeFreeBuffer() {
    for (qsizetype i = 0; i < qsizetype(m_buffers.size()); ++i) {
        if (!m_writing[i] && m_buffers[i].isDetached()) {
            m_writing[i] = true;
            return i;
        }
    }
    // Every buffer is shown or being uploaded: one more. The pool settles at three or four.
    m_buffers.emplace_back(m_bufferBytes, Qt::Uninitialized);
    m_writing.push_back(true);
    return qsizetype(m_buffers.size()) - 1;
}

// The picture's id is the index of the buffer its colours go to. The engine writes the
// picture into the converter's planes, unlocks it and later displays it; for each picture the
// three come in turn on the engine's display thread, so one set of planes serves.
void* VideoFrames::lock(void* opaque, void** planes) {
    auto* self = static_cast<VideoFrames*>(opaque);
    const std::array<unsigned char*, 3> yuv = self->m_converter.planes();
    std::copy(yuv.begin(), yuv.end(), planes);
    const std::lock_guard guard(self->m_frameMutex);
    return reinterpret_cast<void*>(self->takeFreeBuffer());
}

// The engine has written the picture; it shows it or drops it later. Either way the buffer
// may go back to the pool: only the engine's thread takes buffers, and it displays this
// picture, if it does, before it locks the next.
void VideoFrames::unlock(void* opaque, void* picture, void* const*) {
    auto* self = static_cast<VideoFrames*>(opaque);
    const auto buffer = reinterpret_cast<qsizetype>(picture);
    const std::lock_guard guard(self->m_frameMutex);
    if (buffer < qsizetype(self->m_writing.size()))
        self->m_writing[buffer] = false;
}

// Converted only now that it is shown: a dropped picture costs nothing, and the colours are
// still in the cache when the window paints them a moment later. Nobody holds the buffer
// until it is published, so the conversion runs without the lock that views take.
void VideoFrames::display(void* opaque, void* picture) {
    auto* self = static_cast<VideoFrames*>(opaque);
    const auto buffer = reinterpret_cast<qsizetype>(picture);
    if (buffer < qsizetype(self->m_buffers.size()))
        self->m_converter.convertInto(
            reinterpret_cast<unsigned char*>(self->m_buffers[buffer].data()));
    self->publishFrame(buffer);
}

void VideoFrames::publishFrame(qsizetype buffer) {
    {
        const std::lock_guard guard(m_frameMutex);
        if (buffer >= qsizetype(m_buffers.size()))
            return;
        // Shares the bytes: the buffer stays out of the pool while any frame holds it.
        m_recent.push(VideoFrame{m_buffers[buffer], m_format, m_format.width() * 4, ++m_delivered});
    }
    const std::lock_guard guard(m_listenerMutex);
    for (const auto& [id, listener] : m_frameListeners)
        listener();
}

} // namespace kavo::player
