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
    const PlanarLayout layout = PlanarLayout::of(size);
    if (layout.isEmpty() || !self->m_converter.setUp(size))
        return 0;
    self->m_layout = layout;
    std::memcpy(chroma, "I420", 4);
    *width = unsigned(size.width());
    *height = unsigned(size.height());
    for (size_t plane = 0; plane < 3; ++plane) {
        pitches[plane] = layout.pitches[plane];
        lines[plane] = layout.lines[plane];
    }
    {
        const std::lock_guard guard(self->m_frameMutex);
        self->m_format = size;
        // A new format (a new stream, a new size): buffers of the old one are let go; frames
        // that views still hold keep theirs alive until they are done.
        self->m_planes.reset(layout.bytes);
        self->m_colours.reset(PictureConverter::rgbBytes(size));
    }
    const std::lock_guard guard(self->m_listenerMutex);
    if (self->m_formatListener)
        self->m_formatListener(size);
    return 1;
}

void VideoFrames::BufferPool::reset(size_t bytes) {
    m_buffers.clear();
    m_writing.clear();
    m_bytes = qsizetype(bytes);
}

qsizetype VideoFrames::BufferPool::take() {
    for (size_t i = 0; i < m_buffers.size(); ++i) {
        if (!m_writing[i] && m_buffers[i].isDetached()) {
            m_writing[i] = true;
            return qsizetype(i);
        }
    }
    // Every buffer is shown or being drawn: one more.
    m_buffers.emplace_back(m_bytes, Qt::Uninitialized);
    m_writing.push_back(true);
    return qsizetype(m_buffers.size()) - 1;
}

void VideoFrames::BufferPool::release(qsizetype buffer) {
    if (holds(buffer))
        m_writing[size_t(buffer)] = false;
}

// The picture's id is the index of the buffer its planes go to.
void* VideoFrames::lock(void* opaque, void** planes) {
    auto* self = static_cast<VideoFrames*>(opaque);
    const std::lock_guard guard(self->m_frameMutex);
    const qsizetype buffer = self->m_planes.take();
    auto* base = reinterpret_cast<unsigned char*>(self->m_planes[buffer].data());
    for (size_t plane = 0; plane < 3; ++plane)
        planes[plane] = base + self->m_layout.offsets[plane];
    return reinterpret_cast<void*>(buffer);
}

// The engine has written the picture; it shows it or drops it later. Either way the buffer
// may go back to the pool: only the engine's thread takes buffers, and it displays this
// picture, if it does, before it locks the next.
void VideoFrames::unlock(void* opaque, void* picture, void* const*) {
    auto* self = static_cast<VideoFrames*>(opaque);
    const std::lock_guard guard(self->m_frameMutex);
    self->m_planes.release(reinterpret_cast<qsizetype>(picture));
}

// Converted, for views that draw RGB, only now that it is shown: a dropped picture costs
// nothing, and the colours are still in the cache when the window draws them a moment later.
// Nobody holds the buffers until the frame is published, so the conversion runs without the
// lock that views take.
void VideoFrames::display(void* opaque, void* picture) {
    auto* self = static_cast<VideoFrames*>(opaque);
    const auto planes = reinterpret_cast<qsizetype>(picture);
    VideoFrame frame;
    if (self->m_planarWanted) {
        const std::lock_guard guard(self->m_frameMutex);
        if (!self->m_planes.holds(planes))
            return;
        frame.pixels = self->m_planes[planes];
        frame.layout = VideoFrame::Layout::yuv420;
    } else {
        qsizetype colours = 0;
        {
            const std::lock_guard guard(self->m_frameMutex);
            if (!self->m_planes.holds(planes))
                return;
            colours = self->m_colours.take();
        }
        // Neither buffer is shared yet, so neither is copied here.
        self->m_converter.convert(
            self->m_layout,
            reinterpret_cast<const unsigned char*>(self->m_planes[planes].constData()),
            reinterpret_cast<unsigned char*>(self->m_colours[colours].data()));
        const std::lock_guard guard(self->m_frameMutex);
        frame.pixels = self->m_colours[colours];
        frame.bytesPerLine = self->m_format.width() * 4;
        self->m_colours.release(colours);
    }
    frame.size = self->m_format;
    self->publishFrame(std::move(frame));
}

void VideoFrames::publishFrame(VideoFrame frame) {
    {
        const std::lock_guard guard(m_frameMutex);
        frame.serial = ++m_delivered;
        // Shares the bytes: the buffer stays out of its pool while any frame holds it.
        m_recent.push(std::move(frame));
    }
    const std::lock_guard guard(m_listenerMutex);
    for (const auto& [id, listener] : m_frameListeners)
        listener();
}

} // namespace kavo::player
