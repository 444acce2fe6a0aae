#pragma once

#include "HttpMessage.h"

#include <QtGlobal>

namespace kavo::panel {

// What --chaos SEED does to one answer.
enum class Mischief {
    none,        // the answer as it is
    delay,       // the answer, late
    truncate,    // the answer's first half, with an honest length
    cut,         // the whole length announced, part of the body sent, then the connection closed
    reset,       // the connection reset before any answer
    serverError, // 500, 502, 503 or 504 with an HTML page
    status884,   // the made-up status some panels send, with no body
    htmlPage,    // a 200 maintenance page in HTML
    trickle,     // the answer in small pieces with pauses between them
    stall,       // half the answer, a pause, then the rest
};

// The mischief for the `request`-th chaotic answer of a panel started with `seed`. Equal seeds
// give the same sequence; about two answers in five are left alone.
Mischief chooseMischief(quint64 seed, quint64 request);

// `answer` as `mischief` changes it; `seed` and `request` choose the delays, pauses, sizes and
// status codes. Every wait stays under three seconds, well inside a client's patience.
HttpResponse withMischief(HttpResponse answer, Mischief mischief, quint64 seed, quint64 request);

// A panel's chaos: numbers the answers it is given and spoils them as the seed says.
class Chaos {
public:
    explicit Chaos(quint64 seed)
        : m_seed(seed) {}

    HttpResponse apply(HttpResponse answer);

private:
    quint64 m_seed;
    quint64 m_requests = 0;
};

} // namespace kavo::panel
