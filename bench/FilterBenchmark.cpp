/*
 * Times the browse filter and the global search over a panel's decoded films, channels and series,
 * each against a raw substring scan of the same search keys. It first picks the largest film
 * category, a common word found in that category and a word no key contains. Each pair must agree
 * on its count of hits before its ratio is printed; any disagreement ends the process.
 */
#include "FilterBenchmark.h"

#include "SearchWords.h"
#include "library/CatalogFilter.h"
#include "model/CatalogDecoding.h"
#include "model/SearchKey.h"

#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace kavo::bench {
namespace {

using namespace CatalogFilter;

// Each measure is taken over 30 runs through fastestRun.
constexpr int rounds = 30;

template <typename Record>
QList<Record> decodeFile(const QString& path, Decoded<QList<Record>> (*decode)(QByteArray)) {
    QByteArray bytes = readWhole(path);
    // The decoder gets decodingPadding() bytes of spare capacity past the file's end; the bytes
    // are then moved in, not copied.
    bytes.reserve(bytes.size() + decodingPadding());
    auto records = decode(std::move(bytes));
    if (!records) {
        std::fprintf(stderr, "cannot decode %s\n", qPrintable(path));
        std::exit(1);
    }
    return std::move(*records);
}

// The category with the most films: the browse screen's largest page.
QString largestCategory(const QList<Movie>& movies) {
    QHash<QString, qsizetype> sizes;
    for (const Movie& movie : movies) {
        // Films with no category are left out of the count.
        if (movie.categoryID)
            ++sizes[*movie.categoryID];
    }
    QString largest;
    for (auto entry = sizes.cbegin(); entry != sizes.cend(); ++entry) {
        // Ties go to whichever key the hash visits first; with no categorised film the result is
        // empty.
        if (largest.isEmpty() || entry.value() > sizes.value(largest))
            largest = entry.key();
    }
    return largest;
}

// A search that no key of the three lists contains, so the search reads every key.
QString absentWord(const QList<QList<QString>>& lists) {
    // Tries zqxv0, zqxv1 and so on until no key in any of the lists contains the word.
    for (int suffix = 0;; ++suffix) {
        const QString word = QStringLiteral("zqxv") + QString::number(suffix);
        const bool found = std::any_of(lists.begin(), lists.end(), [&](const QList<QString>& keys) {
            return keysContaining(keys, word) > 0;
        });
        if (!found)
            return word;
    }
}

void check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "unexpected result: %s\n", what);
        std::exit(1);
    }
}

int run(const QStringList& arguments) {
    const auto directory = option(arguments, QStringLiteral("panel"));
    if (!directory) {
        std::fprintf(stderr, "usage: kavo-bench filter --panel DIR\n");
        return 1;
    }
    const IndexedList<LiveChannel> channels(
        decodeFile(*directory + QStringLiteral("/live_streams.json"), &decodeLiveChannels));
    const IndexedList<Movie> movies(
        decodeFile(*directory + QStringLiteral("/vod_streams.json"), &decodeMovies));
    const IndexedList<Series> series(
        decodeFile(*directory + QStringLiteral("/series.json"), &decodeSeriesList));
    const QString category = largestCategory(movies.items());
    const Stats stats;

    // Preparing a list happens once when the library publishes it; reported, not compared.
    QElapsedTimer preparation;
    preparation.start();
    // Preparing for the chosen category and for search happens here, before any timed run, and
    // only its total time is printed.
    movies.nameOrder();
    movies.categoryMembers(category);
    channels.matchKeys();
    series.matchKeys();
    std::fprintf(stderr, "%lld films, %lld channels, %lld series; prepared in %.1f ms\n",
                 qlonglong(movies.size()), qlonglong(channels.size()), qlonglong(series.size()),
                 double(preparation.nsecsElapsed()) / 1e6);

    const QList<QString> channelKeys = keysOf(channels.items());
    const QList<QString> movieKeys = keysOf(movies.items());
    const QList<QString> seriesKeys = keysOf(series.items());

    QList<Movie> categoryMovies;
    for (const Movie& movie : movies.items()) {
        if (movie.categoryID == category)
            categoryMovies.append(movie);
    }
    // The word must occur in at least one title of the chosen category, so the category's filtered
    // page has something to match.
    const auto found = commonWord(movieKeys, keysOf(categoryMovies));
    check(found.has_value(), "no title has a word to search for");
    const QString commonQuery = *found;
    const QString rareQuery = absentWord({channelKeys, movieKeys, seriesKeys});
    const QString needle = searchKey(commonQuery);
    std::fprintf(stderr, "searching \"%s\" (in %lld films) and \"%s\" (in none)\n",
                 qPrintable(commonQuery), qlonglong(keysContaining(movieKeys, needle)),
                 qPrintable(rareQuery));
    // With the film count as the limit, scanKeys never stops early and counts every hit.
    const qsizetype all = movies.size();
    volatile qsizetype sink = 0;

    QList<Movie> page;
    const double filterOurs = fastestRun(rounds, [&] {
        page = filterMovies(movies, category, commonQuery, SortOption::name, stats);
    });
    check(!page.isEmpty(), "the filtered page is empty");
    // One scan of every film key is the floor for both filter measures.
    const double filterFloor = fastestRun(rounds, [&] { sink = scanKeys(movieKeys, needle, all); });
    printRatio(QStringLiteral("filter"), filterOurs, filterFloor);

    const double allOurs = fastestRun(rounds, [&] {
        page = filterMovies(movies, std::nullopt, commonQuery, SortOption::name, stats);
    });
    // sink holds the last scan's count, which must equal the size of the all-categories page.
    check(page.size() == sink, "the filter and the scan disagree");
    printRatio(QStringLiteral("filter-all-categories"), allOurs, filterFloor);

    for (const auto& [name, query] : {std::pair{QStringLiteral("search-common"), commonQuery},
                                      std::pair{QStringLiteral("search-rare"), rareQuery}}) {
        const QString key = searchKey(query);
        SearchHits hits;
        // The search runs over all three lists; its floor scans each list, stopping at
        // searchHitLimit hits per list, and the totals must match.
        const double ours =
            fastestRun(rounds, [&] { hits = searchAll(query, channels, movies, series); });
        qsizetype scanned = 0;
        const double floor = fastestRun(rounds, [&] {
            scanned = scanKeys(channelKeys, key, searchHitLimit) +
                      scanKeys(movieKeys, key, searchHitLimit) +
                      scanKeys(seriesKeys, key, searchHitLimit);
        });
        check(scanned == hits.channels.size() + hits.movies.size() + hits.series.size(),
              "the search and the scan disagree");
        printRatio(name, ours, floor);
    }
    return 0;
}

} // namespace

// The filter command: its name, its usage line and run as its entry point.
BenchCommand filterBenchmark() {
    return {QStringLiteral("filter"), QStringLiteral("filter --panel DIR"), &run};
}

} // namespace kavo::bench
