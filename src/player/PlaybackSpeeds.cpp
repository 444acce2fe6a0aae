#include "PlaybackSpeeds.h"

#include <array>
#include <charconv>

namespace kavo::player {

QList<float> playbackSpeeds() {
    return {0.5f, 0.75f, 1.0f, 1.25f, 1.5f, 2.0f};
}

QString speedText(float rate) {
    // Shortest form that reads back as the same float: 1.1f is "1.1", not "1.100000023841858".
    std::array<char, 32> digits{};
    const auto result = std::to_chars(digits.data(), digits.data() + digits.size(), rate);
    return QString::fromLatin1(digits.data(), result.ptr - digits.data()) + u'×';
}

} // namespace kavo::player
