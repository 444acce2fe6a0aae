#pragma once

#include <QByteArray>
#include <QString>
#include <array>
#include <vector>

namespace kavo::db {

// Texts that repeat down a column (the server id, category ids, genres, extensions) are read
// into one shared string: a repeat costs a hash and a compare instead of a conversion and an
// allocation, and the loaded catalogue takes less memory. Each column is watched while rows
// are read; a column whose texts rarely repeat (names, addresses, plots) is soon read plainly.
class RepeatedTexts {
public:
    // The text of `bytes` (UTF-8) read from `column`.
    QString text(int column, const char* bytes, int size);

private:
    struct Slot {
        QByteArray key;
        QString text;
    };
    struct Column {
        std::array<Slot, 64> entries;
        int reads = 0;
        int repeats = 0;
        bool shared = true;
    };
    std::vector<Column> m_columns;
};

} // namespace kavo::db
