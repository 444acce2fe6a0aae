#pragma once

namespace kavo {

// Where playback of an item stopped, as a fraction of its duration, counts only strictly
// between 2 % and 95 %: near either end the next playback starts from the beginning. The
// store keeps no other fraction and the player jumps to no other.
constexpr bool isResumable(double fraction) {
    return fraction > 0.02 && fraction < 0.95;
}

} // namespace kavo
