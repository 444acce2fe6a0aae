/*
 * Injects faults into HTTP answers, one choice per request from a weighted table and the seed.
 * Chaos::apply numbers requests in arrival order, so one seed and one order of requests reproduce
 * the same faults. The choice and its details (delays, cut points, statuses) come from two
 * separate random streams keyed by the request number, and withMischief either changes the given
 * answer or replaces it with an error page or an empty status.
 */
#include "Chaos.h"

#include "Random.h"

#include <array>

namespace kavo::panel {
namespace {

// Random streams of their own, apart from those of the catalogue.
constexpr quint64 choiceStream = 0xC1;
constexpr quint64 detailStream = 0xC2;

// The weights add up to 100, one roll in 0..99 picking the entry.
struct Weight {
    Mischief mischief;
    int percent;
};
constexpr std::array<Weight, 10> weights{{
    {Mischief::none, 40},
    {Mischief::delay, 10},
    {Mischief::truncate, 7},
    {Mischief::cut, 7},
    {Mischief::reset, 6},
    {Mischief::serverError, 8},
    {Mischief::status884, 4},
    {Mischief::htmlPage, 6},
    {Mischief::trickle, 7},
    {Mischief::stall, 5},
}};

const QByteArray htmlType = "text/html; charset=UTF-8";

// The status number and its reason phrase fill the title and heading.
QByteArray errorPage(int status) {
    return "<!DOCTYPE html>\n<html><head><title>" + QByteArray::number(status) + ' ' +
           reasonPhrase(status) + "</title></head><body>\n<h1>" + reasonPhrase(status) +
           "</h1>\n<p>nginx</p>\n</body></html>\n";
}

const QByteArray maintenancePage =
    "<!DOCTYPE html>\n<html><head><title>Maintenance</title></head><body>\n"
    "<h1>We'll be back soon</h1>\n</body></html>\n";

// The whole body of an answer whose length is known; empty for one that has none.
QByteArray bodyOf(const HttpResponse& answer) {
    // A body of unknown length yields nothing; reading drains the body, so callers put a new body
    // in its place.
    QByteArray bytes;
    if (!answer.body || !answer.body->size())
        return bytes;
    for (QByteArray piece = answer.body->read(64 * 1024); !piece.isEmpty();
         piece = answer.body->read(64 * 1024))
        bytes += piece;
    return bytes;
}

// A body that announces its whole length but ends after `sent` bytes, so the connection closes
// short of it.
class CutBody final : public HttpBody {
public:
    CutBody(QByteArray bytes, qint64 sent)
        : m_bytes(std::move(bytes))
        , m_left(sent) {}
    std::optional<qint64> size() const override { return m_bytes.size(); }
    // Once `m_left` reaches zero every read returns empty, ending the body while size() still
    // reports the whole length.
    QByteArray read(qint64 maxBytes) override {
        const qint64 count = std::min(maxBytes, m_left);
        QByteArray piece = m_bytes.sliced(m_offset, count);
        m_offset += count;
        m_left -= count;
        return piece;
    }

private:
    QByteArray m_bytes;
    qint64 m_offset = 0;
    qint64 m_left;
};

} // namespace

Mischief chooseMischief(quint64 seed, quint64 request) {
    Random random(seed, choiceStream, request);
    // A roll of 55 passes none (40) and delay (10), leaving 5, which is below truncate's 7.
    int roll = int(random.below(100));
    for (const Weight& weight : weights) {
        if (roll < weight.percent)
            return weight.mischief;
        roll -= weight.percent;
    }
    // Reached only if the weights summed to less than the roll's range.
    return Mischief::none;
}

HttpResponse withMischief(HttpResponse answer, Mischief mischief, quint64 seed, quint64 request) {
    Random random(seed, detailStream, request);
    switch (mischief) {
    case Mischief::none:
        return answer;
    case Mischief::delay:
        answer.delayMs = int(random.between(100, 2500));
        return answer;
    case Mischief::truncate: {
        const QByteArray bytes = bodyOf(answer);
        // Keeps the first half, e.g. 1000 bytes become 500; a body of unknown length becomes
        // empty.
        answer.body = std::make_shared<BytesBody>(bytes.first(bytes.size() / 2));
        return answer;
    }
    case Mischief::cut: {
        QByteArray bytes = bodyOf(answer);
        // The cut point lies within the body, so the closing always comes before its end.
        const qint64 sent = bytes.isEmpty() ? 0 : random.below(bytes.size());
        answer.body = std::make_shared<CutBody>(std::move(bytes), sent);
        return answer;
    }
    case Mischief::reset:
        answer.reset = true;
        return answer;
    case Mischief::serverError: {
        static constexpr std::array<int, 4> statuses{500, 502, 503, 504};
        const int status = statuses[size_t(random.below(statuses.size()))];
        // The original answer is dropped for an HTML error page after a delay of under 300 ms.
        HttpResponse page = HttpResponse::bytes(status, htmlType, errorPage(status));
        page.delayMs = int(random.below(300));
        return page;
    }
    case Mischief::status884:
        return HttpResponse::empty(884);
    case Mischief::htmlPage:
        return HttpResponse::bytes(200, htmlType, maintenancePage);
    case Mischief::trickle: {
        // A body of unknown length counts as size 0 and gets the 256-byte minimum piece.
        const qint64 size = answer.body ? answer.body->size().value_or(0) : 0;
        // About forty pieces whatever the size, so the whole answer takes a few seconds at most.
        answer.trickle =
            HttpResponse::Trickle{std::max<qint64>(256, size / 40), int(random.between(10, 60))};
        return answer;
    }
    case Mischief::stall:
        answer.stallMs = int(random.between(300, 2500));
        return answer;
    }
    return answer;
}

HttpResponse Chaos::apply(HttpResponse answer) {
    // Post-increment, so the first request is number 0.
    const quint64 request = m_requests++;
    return withMischief(std::move(answer), chooseMischief(m_seed, request), m_seed, request);
}

} // namespace kavo::panel
