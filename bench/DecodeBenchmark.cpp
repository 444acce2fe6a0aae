/*
 * Times decoding the live, movie and series lists into records, against simdjson parsing the same
 * bytes into its DOM and walking every value. Each round, both sides copy every file with extra
 * reserved capacity, so the copying cost appears on both sides. Decoding failures are detected in
 * the untimed afterRound, which also records the record count and frees the results before the
 * next round.
 */
#include "DecodeBenchmark.h"

#include "model/CatalogDecoding.h"

#include <cstdio>
#include <simdjson.h>

namespace kavo::bench {
namespace {

constexpr int rounds = 7;

// Touches every value the way a reader would, so the floor cannot skip any of the work that
// the decoder must do to see each field.
size_t visit(const simdjson::dom::element& element) {
    using Type = simdjson::dom::element_type;
    // The sum depends on every key and value, so the traversal cannot be dropped; for example
    // {"a":"xy","n":3} gives 1 + 2 + 1 + 3 = 7.
    switch (element.type()) {
    case Type::ARRAY: {
        size_t sum = 0;
        // value_unsafe skips the error check, which is safe here only because the switch has
        // already matched the element's type.
        const simdjson::dom::array array = element.get_array().value_unsafe();
        for (const simdjson::dom::element child : array)
            sum += visit(child);
        return sum;
    }
    case Type::OBJECT: {
        size_t sum = 0;
        const simdjson::dom::object object = element.get_object().value_unsafe();
        for (const simdjson::dom::key_value_pair field : object)
            sum += field.key.size() + visit(field.value);
        return sum;
    }
    case Type::STRING:
        return element.get_string().value_unsafe().size();
    case Type::INT64:
        // Numbers are cast to size_t; unsigned arithmetic wraps on overflow, and only the
        // dependence on each value matters.
        return size_t(element.get_int64().value_unsafe());
    case Type::UINT64:
        return size_t(element.get_uint64().value_unsafe());
    case Type::DOUBLE:
        // The double is truncated toward zero by the cast.
        return size_t(element.get_double().value_unsafe());
    case Type::BOOL:
        return element.get_bool().value_unsafe() ? 1 : 0;
    case Type::NULL_VALUE:
        return 0;
    }
    return 0;
}

int run(const QStringList& arguments) {
    const auto directory = option(arguments, QStringLiteral("panel"));
    if (!directory) {
        std::fprintf(stderr, "usage: kavo-bench decode --panel DIR\n");
        return 1;
    }
    const QByteArray live = readWhole(*directory + QStringLiteral("/live_streams.json"));
    const QByteArray movies = readWhole(*directory + QStringLiteral("/vod_streams.json"));
    const QByteArray series = readWhole(*directory + QStringLiteral("/series.json"));

    // Both sides start from a padded copy of the bytes, as a downloaded body is.
    const auto padded = [](const QByteArray& bytes) {
        QByteArray copy = bytes;
        // Reserving on an implicitly shared copy detaches it into a new buffer with spare capacity
        // past the end, while its size stays that of the original bytes.
        copy.reserve(bytes.size() + decodingPadding());
        return copy;
    };

    struct Lists {
        Decoded<QList<LiveChannel>> live;
        Decoded<QList<Movie>> movies;
        Decoded<QList<Series>> series;
    };
    std::optional<Lists> decoded;
    size_t records = 0;
    const double ours = fastestRun(
        rounds,
        [&] {
            // All three lists are decoded inside one timed round.
            decoded = Lists{decodeLiveChannels(padded(live)), decodeMovies(padded(movies)),
                            decodeSeriesList(padded(series))};
        },
        [&] {
            // Any list that fails to decode ends the process; the check runs outside the timing.
            if (!decoded->live || !decoded->movies || !decoded->series) {
                std::fprintf(stderr, "the panel's lists do not decode\n");
                std::exit(1);
            }
            // records ends up holding the last round's count, reported below.
            records =
                size_t(decoded->live->size() + decoded->movies->size() + decoded->series->size());
            decoded.reset();
        });

    volatile size_t sink = 0;
    const double floor = fastestRun(rounds, [&] {
        // A new parser is created every round, so its buffer allocation is part of the floor's
        // time.
        simdjson::dom::parser parser;
        for (const QByteArray* bytes : {&live, &movies, &series}) {
            const QByteArray copy = padded(*bytes);
            simdjson::dom::element root;
            // Passing false tells simdjson not to reallocate, so it parses the copy in place and
            // relies on the reserved padding. A nonzero error code from get means the bytes were
            // rejected.
            if (parser.parse(copy.constData(), size_t(copy.size()), false).get(root)) {
                std::fprintf(stderr, "simdjson rejects the panel's lists\n");
                std::exit(1);
            }
            sink = sink + visit(root);
        }
    });

    // MB here means 10^6 bytes.
    std::fprintf(stderr, "%zu records from %.1f MB\n", records,
                 double(live.size() + movies.size() + series.size()) / 1e6);
    printRatio(QStringLiteral("decode"), ours, floor);
    return 0;
}

} // namespace

BenchCommand decodeBenchmark() {
    return {QStringLiteral("decode"), QStringLiteral("decode --panel DIR"), &run};
}

} // namespace kavo::bench
