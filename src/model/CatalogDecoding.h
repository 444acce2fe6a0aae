#pragma once

#include "Expected.h"
#include "Records.h"

#include <QByteArray>
#include <QList>
#include <QString>

// Decoding of the panel's answers into records. Each entry point takes the whole body; a body
// that is not valid UTF-8 has its ill-formed sequences replaced before it is read. A failure
// carries the JSON reader's own description of the problem.

namespace kavo {

template <typename T>
using Decoded = Expected<T, QString>;

struct LoginAnswer {
    LoginResponse response;
    // The account object says "auth": 0, as panels answer a wrong user name or password.
    bool credentialsRejected = false;
};

Decoded<LoginAnswer> decodeLoginAnswer(QByteArray json);
Decoded<QList<Category>> decodeCategories(QByteArray json);
Decoded<QList<LiveChannel>> decodeLiveChannels(QByteArray json);
Decoded<QList<Movie>> decodeMovies(QByteArray json);
Decoded<QList<Series>> decodeSeriesList(QByteArray json);
Decoded<SeriesDetail> decodeSeriesDetail(QByteArray json);

// Room a body needs after its last byte so that it can be decoded without being copied.
qsizetype decodingPadding();

} // namespace kavo
