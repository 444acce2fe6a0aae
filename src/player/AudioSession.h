#pragma once

namespace kavo::player {

// The platform's audio session. Desktops have none, so every call succeeds and changes
// nothing beyond what it reports back; the player still makes the calls in their order, so a
// platform that has one can fill them in.
class AudioSession {
public:
    enum class Category { ambient, playback };
    enum class Mode { standard, moviePlayback };

    // Main thread only.
    static AudioSession& shared();

    bool setCategory(Category category, Mode mode);
    // `notifyOthers` lets other audio resume after a deactivation.
    bool setActive(bool active, bool notifyOthers = false);

    Category category() const { return m_category; }
    Mode mode() const { return m_mode; }
    bool isActive() const { return m_active; }

private:
    Category m_category = Category::ambient;
    Mode m_mode = Mode::standard;
    bool m_active = false;
};

} // namespace kavo::player
