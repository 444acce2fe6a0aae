#include "Records.h"

#include <QHashFunctions>

namespace kavo {
namespace {

using ::qHash;

// Absent and present values hash differently, so an absent field never collides with a value.
template <typename T>
size_t hashOptional(const std::optional<T>& value, size_t seed) {
    return value ? qHash(*value, seed ^ 0x9e3779b9u) : seed;
}

struct HashCombiner {
    size_t seed;
    template <typename T>
    HashCombiner& add(const T& value) {
        seed = QtPrivate::QHashCombine()(seed, qHash(value, size_t(0)));
        return *this;
    }
    template <typename T>
    HashCombiner& add(const std::optional<T>& value) {
        seed = QtPrivate::QHashCombine()(seed, hashOptional(value, 0));
        return *this;
    }
};

} // namespace

size_t qHash(const Category& v, size_t seed) {
    return HashCombiner{seed}.add(v.id).add(v.name).seed;
}

size_t qHash(const LiveChannel& v, size_t seed) {
    return HashCombiner{seed}
        .add(v.id)
        .add(v.num)
        .add(v.name)
        .add(v.searchKey)
        .add(v.icon)
        .add(v.categoryID)
        .add(v.epgChannelID)
        .add(v.addedTimestamp)
        .add(v.hasArchive)
        .seed;
}

size_t qHash(const Movie& v, size_t seed) {
    return HashCombiner{seed}
        .add(v.id)
        .add(v.name)
        .add(v.searchKey)
        .add(v.icon)
        .add(v.categoryID)
        .add(v.rating)
        .add(v.rating5)
        .add(v.plot)
        .add(v.genre)
        .add(v.cast)
        .add(v.director)
        .add(v.releaseDate)
        .add(v.containerExtension)
        .add(v.youtubeTrailer)
        .add(v.durationMinutes)
        .add(v.addedTimestamp)
        .seed;
}

size_t qHash(const Series& v, size_t seed) {
    return HashCombiner{seed}
        .add(v.id)
        .add(v.name)
        .add(v.searchKey)
        .add(v.cover)
        .add(v.categoryID)
        .add(v.plot)
        .add(v.genre)
        .add(v.cast)
        .add(v.director)
        .add(v.rating)
        .add(v.rating5)
        .add(v.releaseDate)
        .add(v.lastModified)
        .add(v.youtubeTrailer)
        .seed;
}

size_t qHash(const Episode& v, size_t seed) {
    return HashCombiner{seed}
        .add(v.id)
        .add(v.episodeNum)
        .add(v.title)
        .add(v.containerExtension)
        .add(v.durationSeconds)
        .add(v.image)
        .seed;
}

} // namespace kavo
