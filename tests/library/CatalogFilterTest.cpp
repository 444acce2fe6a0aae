/*
 * Checks the catalogue filter, which keeps the movies, series or live channels of one category
 * whose search key holds the search text and sorts them by name, category, date, watch count or
 * favourites, and the global search, which takes at most forty of each kind. Records are built
 * from Item through make, which computes the search key with the same searchKey function the
 * catalogue uses, so the matching tests exercise the real keys. Stats carries watch counts keyed
 * as "kind:id" and a favourites list in the same form. The background variants must give the same
 * results as a direct call while one shared prepared list is filtered on several threads.
 */
#include "library/CatalogFilter.h"

#include "QtPrinters.h"
#include "model/SearchKey.h"

#include <QCoroFuture>
#include <QCoroTask>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <vector>

namespace kavo {
namespace {

using namespace CatalogFilter;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// category and date may be absent; a missing date is what makes the newest sort fall back to the
// id.
struct Item {
    qint64 id;
    QString name;
    std::optional<QString> category = std::nullopt;
    std::optional<double> date = std::nullopt;
};

// if constexpr picks the date field at compile time, because Series keeps lastModified and the
// other kinds addedTimestamp.
template <typename Record>
Record make(const Item& item) {
    Record record;
    record.id = item.id;
    record.name = item.name;
    record.searchKey = searchKey(item.name);
    record.categoryID = item.category;
    if constexpr (std::is_same_v<Record, Series>)
        record.lastModified = item.date;
    else
        record.addedTimestamp = item.date;
    return record;
}

template <typename Record>
QList<Record> list(std::initializer_list<Item> items) {
    QList<Record> records;
    for (const Item& item : items)
        records.append(make<Record>(item));
    return records;
}

template <typename Record>
std::vector<qint64> ids(const QList<Record>& records) {
    std::vector<qint64> out;
    for (const Record& record : records)
        out.push_back(record.id);
    return out;
}

// Movie ids after filtering, sorted by name with empty Stats unless told otherwise.
std::vector<qint64> filteredMovieIDs(const QList<Movie>& movies, std::optional<QString> category,
                                     const QString& search, SortOption sort = SortOption::name,
                                     const Stats& stats = {}) {
    return ids(filterMovies(movies, category, search, sort, stats));
}

// Categories must be equal as text: "12" keeps ids 1 and 4 but not "120", "1" keeps nothing, and
// no category keeps every movie.
TEST(CatalogFilter, CategoryKeepsExactTextMatchesOnly) {
    const auto movies = list<Movie>({{1, "A", "12"}, {2, "B", "120"}, {3, "C"}, {4, "D", "12"}});
    EXPECT_THAT(filteredMovieIDs(movies, "12", ""), ElementsAre(1, 4));
    EXPECT_THAT(filteredMovieIDs(movies, "1", ""), IsEmpty());
    EXPECT_THAT(filteredMovieIDs(movies, std::nullopt, ""), ElementsAre(1, 2, 3, 4));
}

struct SearchCase {
    const char* label;
    QString name;
    QString search;
    bool matches;
};

// The rule these cases pin down: after lower-casing both sides and normalising them to one Unicode
// form, the search must be a substring of the name. Composed and decomposed accents therefore
// match, but accents, punctuation and Arabic letter forms are not folded, blanks are not trimmed,
// and lower-casing maps one character to one, so "STRASSE" becomes "strasse", which is not in
// "straße".
const SearchCase searchCases[] = {
    {"both sides lower-cased", "News One", "NEWS", true},
    {"punctuation is not ignored", "N.E.W.S", "news", false},
    {"one space matches a name with a space", "News One", " ", true},
    {"one space does not match a name without", "NewsOne", " ", false},
    {"no trimming", "News", "news ", false},
    {"empty search keeps everything", "News", "", true},
    {"diacritics are not folded", "Café", "cafe", false},
    {"decomposed search matches a composed name", "Café", QStringLiteral("cafe\u0301"), true},
    {"composed search matches a decomposed name", QStringLiteral("Cafe\u0301"), "CAFÉ", true},
    {"Arabic substring", "ليالي القمر", "القمر", true},
    {"Arabic letter forms are not folded", "أحلام", "احلام", false},
    {"full lower-casing of the search", "straße", "STRASSE", false},
    {"upper-case sharp s lower-cases like the name", "ẞ", "ß", true},
    {"Greek capitals", "ΟΔΥΣΣΕΙΑ", "οδυσσεια", true},
};

// GoogleTest calls this to print a failing case by its label instead of its raw bytes.
void PrintTo(const SearchCase& c, std::ostream* out) {
    *out << c.label;
}

class SearchMatching : public ::testing::TestWithParam<SearchCase> {};

// searchAll finds nothing for an empty search, while filterMovies keeps every movie, so the
// expected hit count is zero for the empty case even though it matches.
TEST_P(SearchMatching, FollowsTheSubstringRule) {
    const SearchCase& c = GetParam();
    const auto movies = list<Movie>({{1, c.name}});
    EXPECT_EQ(filterMovies(movies, std::nullopt, c.search, SortOption::name, {}).size(),
              c.matches ? 1 : 0);
    const SearchHits hits =
        searchAll(c.search, list<LiveChannel>({{1, c.name}}), movies, list<Series>({{1, c.name}}));
    const qsizetype expected = c.matches && !c.search.isEmpty() ? 1 : 0;
    EXPECT_EQ(hits.channels.size(), expected);
    EXPECT_EQ(hits.movies.size(), expected);
    EXPECT_EQ(hits.series.size(), expected);
}

// Test names may only hold letters, digits and underscores, so every other character of the label
// becomes '_'; "both sides lower-cased" becomes "both_sides_lower_cased".
INSTANTIATE_TEST_SUITE_P(Table, SearchMatching, ::testing::ValuesIn(searchCases),
                         [](const auto& info) {
                             std::string name;
                             for (const char* p = info.param.label; *p; ++p)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });

// Sorting compares the lower-cased, normalised keys by code point and keeps equal keys in input
// order. "ABC" comes before "abd", and "news" before "News" as they were given. The combining
// accent joins "e" into one character above every ASCII letter, so "éclair" follows "Zebra". The
// full-width letter sorts before the emoji even though UTF-16 stores the emoji as surrogates with
// lower values.
TEST(CatalogFilter, NameOrderIsByCodePointAfterNormalisationAndStable) {
    const auto movies = list<Movie>({
        {1, "abd"},
        {2, "ABC"},
        {3, "فيلم"},
        {4, "1917"},
        {5, "Zebra"},
        {6, "news"},
        {7, "News"},
        {8, QStringLiteral("e\u0301clair")}, // canonically "éclair": after "f", not before
        {9, "fable"},
        {10, QStringLiteral("\U0001F600 smile")},
        {11, QStringLiteral("\uFF21 wide")}, // before the emoji by code point, not by UTF-16
    });
    EXPECT_THAT(filteredMovieIDs(movies, std::nullopt, ""),
                ElementsAre(4, 2, 1, 9, 6, 7, 5, 8, 3, 11, 10));
}

// Category ids are compared as text, so "10" comes before "9"; channels with no category come
// first, and ties keep list order: 3, 6, then 2, 5, then 1, 4.
TEST(CatalogFilter, CategoryOrderComparesIdsAsTextsWithAbsentFirst) {
    const auto channels = list<LiveChannel>(
        {{1, "a", "9"}, {2, "b", "10"}, {3, "c"}, {4, "d", "9"}, {5, "e", "10"}, {6, "f"}});
    EXPECT_THAT(ids(filterChannels(channels, std::nullopt, "", SortOption::category, {})),
                ElementsAre(3, 6, 2, 5, 1, 4));
}

// Newest puts the largest key first, and the id is the key when the date is missing or not a
// number. Movies: 500 (from the id), then 300, then 100. Series: 900, then 2 and 3 tied at 800 in
// list order, then the NaN date, which falls back to id 4. Channels: 6, 5, then id 1.
TEST(CatalogFilter, NewestUsesTheDateOrTheIdWhenThereIsNone) {
    const auto movies = list<Movie>({{1, "a", {}, 100}, {500, "b"}, {3, "c", {}, 300}});
    EXPECT_THAT(filteredMovieIDs(movies, std::nullopt, "", SortOption::newest),
                ElementsAre(500, 3, 1));

    const auto series = list<Series>(
        {{900, "x"}, {2, "y", {}, 800}, {3, "z", {}, 800}, {4, "w", {}, std::nan("")}});
    EXPECT_THAT(ids(filterSeries(series, std::nullopt, "", SortOption::newest, {})),
                ElementsAre(900, 2, 3, 4));

    const auto channels = list<LiveChannel>({{7, "a", {}, 5}, {8, "b", {}, 6}, {1, "c"}});
    EXPECT_THAT(ids(filterChannels(channels, std::nullopt, "", SortOption::newest, {})),
                ElementsAre(8, 7, 1));
}

// Counts are looked up under "movie:<id>" as text, so "movie:04" and other kinds' keys do not
// count for movie 4. Movie 3 (5 views) leads, 1 and 2 tied at 3 stay in list order, and 4 with
// none is last.
TEST(CatalogFilter, MostWatchedIsStableAndCountsOnlyItsOwnKind) {
    const auto movies = list<Movie>({{1, "a"}, {2, "b"}, {3, "c"}, {4, "d"}});
    const Stats stats{{{"movie:1", 3},
                       {"movie:2", 3},
                       {"movie:3", 5},
                       {"live:4", 100},
                       {"series:4", 100},
                       {"movie:04", 100}},
                      {}};
    EXPECT_THAT(filteredMovieIDs(movies, std::nullopt, "", SortOption::mostWatched, stats),
                ElementsAre(3, 1, 2, 4));
}

// Favourites only keeps listed series and returns them in catalogue order, 1 before 3, not in the
// order the favourites were saved; entries for other kinds are ignored.
TEST(CatalogFilter, FavouritesFilterInListOrder) {
    const auto series = list<Series>({{1, "c"}, {2, "a"}, {3, "b"}});
    EXPECT_THAT(ids(filterSeries(series, std::nullopt, "", SortOption::favorites, {})), IsEmpty());
    const Stats stats{{}, {"series:3", "series:1", "movie:2", "live:2"}};
    EXPECT_THAT(ids(filterSeries(series, std::nullopt, "", SortOption::favorites, stats)),
                ElementsAre(1, 3));
}

// Category "5" with "THE" leaves 1, 2 and 5 ("Summer" lacks the text and 3 is in another
// category). By name: archive, garden, road; by date: 30, 20, 10. Both orders give 2, 5, 1, and
// "the r" leaves only "The Road".
TEST(CatalogFilter, CategorySearchAndOrderCombine) {
    const auto movies = list<Movie>({{1, "The Road", "5", 10},
                                     {2, "The Archive", "5", 30},
                                     {3, "The Harbor", "6", 50},
                                     {4, "Summer", "5", 40},
                                     {5, "the garden", "5", 20}});
    EXPECT_THAT(filteredMovieIDs(movies, "5", "THE", SortOption::name), ElementsAre(2, 5, 1));
    EXPECT_THAT(filteredMovieIDs(movies, "5", "THE", SortOption::newest), ElementsAre(2, 5, 1));
    EXPECT_THAT(filteredMovieIDs(movies, "5", "the r", SortOption::newest), ElementsAre(1));
}

TEST(CatalogFilter, TheInputIsLeftAsItWas) {
    // Filtering sorts its own result, leaving both the source list and the prepared list in their
    // original order.
    const auto movies = list<Movie>({{2, "b"}, {1, "a"}});
    const auto copy = movies;
    const IndexedList<Movie> indexed(movies);
    EXPECT_THAT(ids(filterMovies(indexed, std::nullopt, "", SortOption::name, {})),
                ElementsAre(1, 2));
    EXPECT_EQ(indexed.items(), copy);
    EXPECT_EQ(movies, copy);
}

QList<Movie> numberedMovies(qsizetype count, const QString& name) {
    QList<Movie> movies;
    for (qsizetype i = 0; i < count; ++i)
        movies.append(make<Movie>({i + 1, name + QString::number(i + 1)}));
    return movies;
}

// The hits are the first forty matches in catalogue order, ids 1 to 40; "Other", inserted among
// them, does not take a place. The sixty series with the same name are also cut at the first
// forty.
TEST(GlobalSearch, StopsAtFortyOfEachKindInCatalogueOrder) {
    QList<Movie> movies = numberedMovies(100, "Kingdom ");
    movies.insert(10, make<Movie>({1000, "Other"}));
    const auto channels = list<LiveChannel>({{1, "Kingdom TV"}, {2, "News"}});
    QList<Series> series;
    for (qint64 i = 1; i <= 60; ++i)
        series.append(make<Series>({i, "Kingdom Files"}));

    const SearchHits hits = searchAll("kingdom", channels, movies, series);
    std::vector<qint64> firstForty(40);
    std::iota(firstForty.begin(), firstForty.end(), 1);
    EXPECT_THAT(ids(hits.movies), ElementsAreArray(firstForty));
    EXPECT_THAT(ids(hits.channels), ElementsAre(1));
    EXPECT_THAT(ids(hits.series), ElementsAreArray(firstForty));
}

TEST(GlobalSearch, EmptyQueryFindsNothingButSpacesSearch) {
    const auto movies = list<Movie>({{1, "The Road"}, {2, "Road"}});
    // An empty query returns an empty SearchHits, but a single space is a search and matches only
    // the name that contains one.
    EXPECT_EQ(searchAll("", QList<LiveChannel>(), movies, QList<Series>()), SearchHits());
    EXPECT_THAT(ids(searchAll(" ", QList<LiveChannel>(), movies, QList<Series>()).movies),
                ElementsAre(1));
}

// How a screen uses the futures: awaited from a main-thread task.
template <typename T>
QCoro::Task<T> awaited(QFuture<T> future) {
    // Suspends the task until the future finishes; QCoro::waitFor then drives the task to its end
    // on the test's thread.
    co_return co_await future;
}

TEST(InBackground, ConcurrentFiltersOfOneSharedListAgreeWithTheDirectCall) {
    // Among "Film 1" to "Film 5000", "film 1" matches 1, 10 to 19, 100 to 199 and 1000 to 1999: 1
    // + 10 + 100 + 1000 = 1111 movies.
    const IndexedList<Movie> shared(numberedMovies(5000, "Film "));
    const auto expected = ids(
        filterMovies(IndexedList(shared.items()), std::nullopt, "film 1", SortOption::name, {}));
    ASSERT_EQ(expected.size(), 1111u);

    // The first use of a prepared list happens on several threads at once.
    std::vector<QFuture<QList<Movie>>> futures;
    // Eight filters of the same shared list start together, with an upper-case search that must
    // still match the lower-case keys.
    for (int i = 0; i < 8; ++i)
        futures.push_back(filterInBackground(shared, std::nullopt, QStringLiteral("FILM 1"),
                                             SortOption::name, Stats()));
    const QFuture<SearchHits> search = searchAllInBackground(
        QStringLiteral("film 42"), IndexedList<LiveChannel>(), shared, IndexedList<Series>());
    for (auto& future : futures)
        EXPECT_EQ(ids(QCoro::waitFor(awaited(future))), expected);
    // "film 42" also matches 420 to 429 and 4200 to 4299, but in catalogue order 42 comes first.
    EXPECT_THAT(ids(QCoro::waitFor(awaited(search)).movies).front(), 42);
}

} // namespace
} // namespace kavo
