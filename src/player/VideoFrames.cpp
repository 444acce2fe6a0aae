#include "VideoFrames.h"

#include <cstring>
#include <vlc/vlc.h>

namespace kavo::player {

void VideoFrames::attachTo(libvlc_media_player_t* player) {
    m_player = player;
    libvlc_video_set_callbacks(player, &VideoFrames::lock, nullptr, &VideoFrames::display, this);
    libvlc_video_set_format_callbacks(player, &VideoFrames::setup, nullptr);
}

void VideoFrames::detachFrom(libvlc_media_player_t* player) {
    libvlc_video_set_callbacks(player, nullptr, nullptr, nullptr, nullptr);
    libvlc_video_set_format_callbacks(player, nullptr, nullptr);
}

VideoFrame VideoFrames::latest() const {
    const std::lock_guard guard(m_frameMutex);
    return m_latest;
}

quint64 VideoFrames::framesDelivered() const {
    const std::lock_guard guard(m_frameMutex);
    return m_latest.serial;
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
    std::memcpy(chroma, "RV32", 4);
    *width = unsigned(size.width());
    *height = unsigned(size.height());
    pitches[0] = *width * 4;
    lines[0] = *height;
    self->m_decodeSize = size;
    self->m_decodeBuffer = QByteArray(qsizetype(pitches[0]) * lines[0], '\0');
    {
        const std::lock_guard guard(self->m_frameMutex);
        self->m_format = size;
    }
    const std::lock_guard guard(self->m_listenerMutex);
    if (self->m_formatListener)
        self->m_formatListener(size);
    return 1;
}

void* VideoFrames::lock(void* opaque, void** planes) {
    auto* self = static_cast<VideoFrames*>(opaque);
    planes[0] = self->m_decodeBuffer.data();
    return nullptr;
}

void VideoFrames::display(void* opaque, void*) {
    static_cast<VideoFrames*>(opaque)->publishFrame();
}

void VideoFrames::publishFrame() {
    {
        const std::lock_guard guard(m_frameMutex);
        // A view may still hold the previous bytes; assigning shares nothing with them.
        m_latest.pixels = QByteArray(m_decodeBuffer.constData(), m_decodeBuffer.size());
        m_latest.size = m_decodeSize;
        m_latest.bytesPerLine = m_decodeSize.width() * 4;
        ++m_latest.serial;
    }
    const std::lock_guard guard(m_listenerMutex);
    for (const auto& [id, listener] : m_frameListeners)
        listener();
}

} // namespace kavo::player
