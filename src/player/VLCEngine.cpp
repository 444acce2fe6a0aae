#include "VLCEngine.h"

#include <QByteArray>
#include <vector>
#include <vlc/vlc.h>

namespace kavo::player {

VLCEngine::VLCEngine(libvlc_instance_t* instance)
    : m_instance(instance) {}

VLCEngine::~VLCEngine() {
    libvlc_release(m_instance);
}

std::shared_ptr<VLCEngine> VLCEngine::shared() {
    // Kept for the life of the process, never released: releasing the last instance unloads
    // libVLC's plugins, and the state some of them keep for the process is lost with them.
    // Loading the plugins once also makes every later player start at once.
    static auto* const engine = new std::shared_ptr<VLCEngine>();
    if (*engine)
        return *engine;
    // Pictures go to memory and are copied anyway, so hardware decoding would only add a
    // round trip; the title overlay and Lua extensions have no place in an embedded player.
    std::vector<QByteArray> options{"--quiet", "--no-video-title-show", "--no-lua",
                                    "--avcodec-hw=none", "--no-stats"};
    // A machine without sound (a test run, a server) names a null output ("adummy"): without
    // any output libVLC plays no audio track at all, and track choices go nowhere.
    if (const QByteArray output = qgetenv("KAVO_AUDIO_OUTPUT"); !output.isEmpty())
        options.push_back("--aout=" + output);
    std::vector<const char*> arguments;
    for (const QByteArray& option : options)
        arguments.push_back(option.constData());
    if (libvlc_instance_t* instance = libvlc_new(int(arguments.size()), arguments.data()))
        engine->reset(new VLCEngine(instance));
    return *engine;
}

MediaPlayerPtr VLCEngine::newPlayer() {
    libvlc_media_player_t* player = libvlc_media_player_new(m_instance);
    if (!player)
        return nullptr;
    return MediaPlayerPtr(player, [engine = shared_from_this()](libvlc_media_player_t* released) {
        libvlc_media_player_release(released);
    });
}

} // namespace kavo::player
