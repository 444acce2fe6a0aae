/*
 * Keeps the requested category, mode and activity so that callers can read them back; no system
 * audio service is called.
 */
#include "AudioSession.h"

namespace kavo::player {

AudioSession& AudioSession::shared() {
    static AudioSession session;
    return session;
}

bool AudioSession::setCategory(Category category, Mode mode) {
    m_category = category;
    m_mode = mode;
    return true;
}

bool AudioSession::setActive(bool active, bool) {
    m_active = active;
    return true;
}

} // namespace kavo::player
