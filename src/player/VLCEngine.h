#pragma once

#include <memory>

struct libvlc_instance_t;
struct libvlc_media_player_t;

namespace kavo::player {

// A media player of the engine, released when its last owner lets go.
using MediaPlayerPtr = std::shared_ptr<libvlc_media_player_t>;

// The process's libVLC instance: created on first use and kept until the process ends.
class VLCEngine : public std::enable_shared_from_this<VLCEngine> {
public:
    ~VLCEngine();
    VLCEngine(const VLCEngine&) = delete;
    VLCEngine& operator=(const VLCEngine&) = delete;

    // Main thread only. Null when libVLC cannot start (no plugins found).
    static std::shared_ptr<VLCEngine> shared();

    libvlc_instance_t* instance() const { return m_instance; }
    // A new player that keeps the engine alive as long as it lives.
    MediaPlayerPtr newPlayer();

private:
    explicit VLCEngine(libvlc_instance_t* instance);

    libvlc_instance_t* m_instance;
};

} // namespace kavo::player
