// The filter against a plain reference over a generated catalogue: every combination of
// category, search and order, on one prepared list that is reused throughout.

#include "QtPrinters.h"
#include "library/CatalogFilter.h"
#include "model/ContentKind.h"
#include "model/SearchKey.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <random>

namespace kavo {
namespace {

using namespace CatalogFilter;

// Name parts that stress the rules: case, composed and decomposed accents, Arabic,
// digits, punctuation, characters above U+E000 and beyond the basic plane.
const QStringList fragments{"the",
                            "The",
                            "THE",
                            "road",
                            "Road",
                            QStringLiteral("caf\u00e9"),
                            QStringLiteral("cafe\u0301"),
                            "ال",
                            "القمر",
                            "أحلام",
                            "1917",
                            "9",
                            "-",
                            " ",
                            ".",
                            QStringLiteral("\uFF21"),
                            QStringLiteral("\U0001F600"),
                            QStringLiteral("\U00010400"),
                            "Straße",
                            "ΣΟΦΙΑ",
                            "zebra"};
// Category ids are text, so ordering by code points puts them as "1" < "10" < "2" < "9" rather
// than in numeric order.
const QStringList categories{"1", "2", "10", "9"};

// The generator is seeded with 7, so every run builds the same catalogue and any failure repeats
// exactly.
QList<Movie> generatedMovies(int count) {
    std::mt19937 random(7);
    const auto pick = [&random](qsizetype size) {
        // The distribution includes both ends, so the upper bound is size - 1 to give a valid
        // index; size must be above zero.
        return qsizetype(std::uniform_int_distribution<qsizetype>(0, size - 1)(random));
    };
    QList<Movie> movies;
    for (int i = 0; i < count; ++i) {
        Movie movie;
        // With count 1500, ids run from 301 to 1000. For example, i = 0, 700 and 1400 all give id
        // 1000, so one id can appear up to three times.
        movie.id = 1000 - i % 700; // repeated ids and dates make ties
        // 1 + pick(3) gives one to three fragments per name.
        for (qsizetype parts = 1 + pick(3); parts > 0; --parts)
            movie.name += fragments[pick(fragments.size())];
        movie.searchKey = searchKey(movie.name);
        // pick(5) is above zero in four cases of five, so about a fifth of the movies keep no
        // category.
        if (pick(5) > 0)
            movie.categoryID = categories[pick(categories.size())];
        // Two thirds of the movies get a timestamp that is a multiple of 25 from 0 to 975. The
        // rest fall back to their id under the newest order.
        if (pick(3) > 0)
            movie.addedTimestamp = double(pick(40) * 25);
        movies.append(movie);
    }
    return movies;
}

// NFC makes the composed and decomposed "café" compare equal, and UCS-4 turns each surrogate pair
// into one code point. A missing value gives an empty list.
QList<uint> codePoints(const std::optional<QString>& text) {
    return text.value_or(QString()).normalized(QString::NormalizationForm_C).toUcs4();
}

QList<Movie> reference(const QList<Movie>& movies, const std::optional<QString>& category,
                       const QString& search, SortOption sort, const Stats& stats) {
    // An empty search gives an empty needle, which turns the text filter off below.
    const QList<uint> needle = codePoints(search.toLower());
    const auto contains = [&needle](const QList<uint>& key) {
        return std::search(key.begin(), key.end(), needle.begin(), needle.end()) != key.end();
    };
    const auto key = [](const Movie& movie) { return contentKey(ContentKind::movie, movie.id); };
    QList<Movie> kept;
    for (const Movie& movie : movies) {
        // A missing category keeps everything. A movie with no category differs from any requested
        // one, so it is dropped, and "missing" keeps none.
        if (category && movie.categoryID != category)
            continue;
        if (!needle.isEmpty() && !contains(codePoints(movie.searchKey)))
            continue;
        // The favourites order only filters. Its case below leaves the catalogue order as it is.
        if (sort == SortOption::favorites && !stats.favs.contains(key(movie)))
            continue;
        kept.append(movie);
    }
    // A stable sort keeps equal keys in catalogue order. The test compares whole lists, so
    // filterMovies must break ties the same way.
    const auto by = [&kept](auto less) { std::stable_sort(kept.begin(), kept.end(), less); };
    switch (sort) {
    case SortOption::name:
        by([](const Movie& a, const Movie& b) {
            return codePoints(a.searchKey) < codePoints(b.searchKey);
        });
        break;
    case SortOption::category:
        by([](const Movie& a, const Movie& b) {
            return codePoints(a.categoryID) < codePoints(b.categoryID);
        });
        break;
    case SortOption::newest:
        by([](const Movie& a, const Movie& b) {
            // The newest order is descending. For example, a movie with no timestamp and id 980
            // ranks as 980, above one stamped 975.
            return a.addedTimestamp.value_or(double(a.id)) >
                   b.addedTimestamp.value_or(double(b.id));
        });
        break;
    case SortOption::mostWatched:
        by([&](const Movie& a, const Movie& b) {
            // Ids that were never inserted count as zero watches.
            return stats.watch.value(key(a)) > stats.watch.value(key(b));
        });
        break;
    case SortOption::favorites:
        break;
    }
    return kept;
}

TEST(FilterOracle, EveryCombinationMatchesThePlainReference) {
    const QList<Movie> movies = generatedMovies(1500);
    // The list is prepared once and reused for every combination, so no call may leave it changed
    // for the next.
    const IndexedList<Movie> prepared(movies);
    Stats stats;
    // The ids 300, 307, … 993 get id % 5 watches, from 0 to 4. Those divisible by 3, such as 300
    // and 321, are also favourites.
    for (qint64 id = 300; id < 1000; id += 7) {
        stats.watch.insert(contentKey(ContentKind::movie, id), id % 5);
        if (id % 3 == 0)
            stats.favs.insert(contentKey(ContentKind::movie, id));
    }

    QList<std::optional<QString>> categoryChoices{std::nullopt, "10", "9", "missing"};
    const QStringList searches{"",
                               " ",
                               "THE",
                               "the road",
                               QStringLiteral("CAF\u00c9"),
                               QStringLiteral("e\u0301"),
                               "ال",
                               QStringLiteral("\U0001F600"),
                               "strasse",
                               "σοφια",
                               "none of these"};
    for (const auto& category : categoryChoices) {
        for (const QString& search : searches) {
            for (const SortOption sort : allSortOptions) {
                const QList<Movie> expected = reference(movies, category, search, sort, stats);
                // The message names the category, the search and the sort, so a failing
                // combination can be found.
                EXPECT_EQ(filterMovies(prepared, category, search, sort, stats), expected)
                    << "category " << category.value_or("all").toStdString() << ", search \""
                    << search.toStdString() << "\", sort " << caseName(sort).toStdString();
            }
        }
    }
}

} // namespace
} // namespace kavo
