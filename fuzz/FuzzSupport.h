#pragma once

#include "model/CatalogDecoding.h"

#include <QByteArray>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>

// What the fuzz targets share: the input as bytes, a quiet Qt, and the invariants every decoded
// record keeps whatever the panel sent. A broken invariant aborts, so libFuzzer keeps the input.

namespace kavo::fuzz {

QByteArray bytesOf(const uint8_t* data, size_t size);

// Aborts with `what` on standard error when `condition` does not hold.
void require(bool condition, const char* what);

// Drops Qt's log messages: the readers log what they reject, once per input.
void silenceQtMessages();

// A directory of this process's own, removed at exit.
const QTemporaryDir& scratchDirectory();

void checkRecord(const Category& category);
void checkRecord(const LiveChannel& channel);
void checkRecord(const Movie& movie);
void checkRecord(const Series& series);
void checkRecord(const SeriesDetail& detail);
void checkRecord(const LoginAnswer& answer);

template <typename Record>
void checkDecoded(const Decoded<Record>& decoded) {
    if (decoded)
        checkRecord(*decoded);
    else
        require(!decoded.error().isEmpty(), "a failure carries a description");
}

template <typename Record>
void checkDecoded(const Decoded<QList<Record>>& decoded) {
    if (!decoded) {
        require(!decoded.error().isEmpty(), "a failure carries a description");
        return;
    }
    for (const Record& record : *decoded)
        checkRecord(record);
}

} // namespace kavo::fuzz
