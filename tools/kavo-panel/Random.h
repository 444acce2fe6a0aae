#pragma once

#include <QtGlobal>
#include <span>

namespace kavo::panel {

// A tiny deterministic generator (SplitMix64). Every record seeds its own from the catalogue
// seed, its kind and its index, so any record can be rebuilt alone and equal seeds give equal
// catalogues on every platform.
class Random {
public:
    Random(quint64 seed, quint64 stream, quint64 index)
        : m_state(seed * 0x9E3779B97F4A7C15ull ^ (stream << 56) ^ index) {
        next();
    }

    quint64 next() {
        quint64 z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    // Uniform enough in [0, bound) for bounds far below 2^64.
    qint64 below(qint64 bound) { return qint64(next() % quint64(bound)); }
    qint64 between(qint64 low, qint64 high) { return low + below(high - low + 1); }
    bool chance(int percent) { return below(100) < percent; }

    template <typename T>
    const T& pick(std::span<const T> items) {
        return items[size_t(below(qint64(items.size())))];
    }

private:
    quint64 m_state;
};

} // namespace kavo::panel
