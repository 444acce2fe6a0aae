/*
 * Hashes the catalogue records by folding every described field into the seed, in description
 * order. Each qHash overload hands off to hashFields, so a field added to a description joins the
 * hash with no edit here.
 */
#include "Records.h"

#include "RecordFields.h"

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
        // Each value is hashed with seed 0 and then combined in turn, so field order matters:
        // swapping two lines of a description changes every hash.
        seed = QtPrivate::QHashCombine()(seed, qHash(value, size_t(0)));
        return *this;
    }
    template <typename T>
    HashCombiner& add(const std::optional<T>& value) {
        // This overload is more specialised than the generic add, so optional members take it and
        // go through hashOptional.
        seed = QtPrivate::QHashCombine()(seed, hashOptional(value, 0));
        return *this;
    }
};

// Every field, in declaration order.
template <typename Record>
size_t hashFields(const Record& record, size_t seed) {
    HashCombiner combiner{seed};
    fields::forEachField<Record>([&](const auto& field) { combiner.add(record.*field.member); });
    return combiner.seed;
}

} // namespace

size_t qHash(const Category& v, size_t seed) {
    return hashFields(v, seed);
}

size_t qHash(const LiveChannel& v, size_t seed) {
    return hashFields(v, seed);
}

size_t qHash(const Movie& v, size_t seed) {
    return hashFields(v, seed);
}

size_t qHash(const Series& v, size_t seed) {
    return hashFields(v, seed);
}

size_t qHash(const Episode& v, size_t seed) {
    return hashFields(v, seed);
}

} // namespace kavo
