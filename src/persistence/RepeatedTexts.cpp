#include "RepeatedTexts.h"

#include <cstring>

namespace kavo::db {
namespace {

// Rows read before a column's repeat rate decides, and the rate it must reach to stay shared.
constexpr int trialRows = 256;
constexpr int minimumRepeatsPercent = 50;

size_t slotOf(const char* bytes, int size, size_t slotCount) {
    // The first bytes and the length tell repeated short texts apart well enough.
    size_t hash = 14695981039346656037ull ^ size_t(size);
    for (int i = 0; i < size && i < 24; ++i)
        hash = (hash ^ static_cast<unsigned char>(bytes[i])) * 1099511628211ull;
    return hash % slotCount;
}

} // namespace

QString RepeatedTexts::text(int column, const char* bytes, int size) {
    if (column >= int(m_columns.size()))
        m_columns.resize(size_t(column) + 1);
    Column& state = m_columns[size_t(column)];
    if (!state.shared)
        return QString::fromUtf8(bytes, size);

    Slot& slot = state.entries[slotOf(bytes, size, state.entries.size())];
    ++state.reads;
    if (slot.key.size() == size && std::memcmp(slot.key.constData(), bytes, size_t(size)) == 0) {
        ++state.repeats;
        return slot.text;
    }
    if (state.reads == trialRows && state.repeats * 100 < trialRows * minimumRepeatsPercent)
        state.shared = false;
    // Reuses the slot's buffer: a column of unique texts allocates nothing here.
    slot.key.resize(size);
    std::memcpy(slot.key.data(), bytes, size_t(size));
    slot.text = QString::fromUtf8(bytes, size);
    return slot.text;
}

} // namespace kavo::db
