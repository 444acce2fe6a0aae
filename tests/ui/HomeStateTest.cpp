// The home screen's search and its continue-watching row over a real catalogue and store.
#include "LibraryFixture.h"
#include "state/GlobalSearch.h"
#include "state/WatchedListModel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

namespace kavo {
namespace {

using ui::GlobalSearch;
using ui::WatchedListModel;

// Milliseconds to wait for a search to finish.
constexpr int patience = 30'000;

class HomeSearch : public test::LibraryFixture {
protected:
    // Waits until hits for `query` are shown.
    bool waitForResults(GlobalSearch& search, const QString& query) {
        // resultsQuery names the query whose hits are shown, so this waits for the search itself
        // to finish, not just for the typing pause.
        return QTest::qWaitFor([&] { return search.resultsQuery() == query; }, patience);
    }
    // Ids in their original order, for comparing with an expected list.
    template <typename Record>
    static QList<qint64> ids(const QList<Record>& records) {
        QList<qint64> result;
        for (const Record& record : records)
            result.append(record.id);
        return result;
    }
};

TEST_F(HomeSearch, TypingAndClearingWithinThePauseNeverSearches) {
    GlobalSearch search;
    search.setLibrary(library.get());
    QSignalSpy queries(&search, &GlobalSearch::queryChanged);
    QSignalSpy results(&search, &GlobalSearch::resultsChanged);
    search.setSearch(QStringLiteral("a"));
    search.setSearch(QStringLiteral("ab"));
    EXPECT_TRUE(search.isWaitingForTyping());
    search.setSearch(QString());
    EXPECT_FALSE(search.isWaitingForTyping()) << "clearing cancels the pending search";
    EXPECT_TRUE(search.query().isEmpty());
    // No query was ever committed, so queryChanged never fired.
    EXPECT_EQ(queries.count(), 0);
    EXPECT_EQ(results.count(), 0);
    EXPECT_FALSE(search.hasResults());
}

TEST_F(HomeSearch, TheQueryIsTheTextAfterThePauseAndUpperCaseFindsLowerCase) {
    const LiveChannel channel = (*library->liveChannels())[0];
    // A Latin part of a name, upper-cased; the panel names mix Arabic and Latin.
    GlobalSearch search;
    search.setLibrary(library.get());
    QAbstractItemModelTester tester(search.channels());
    // The whole channel name upper-cased; finding the channel shows that matching ignores case.
    const QString typed = channel.name.toUpper();
    search.setSearch(typed);
    // query() stays empty until the pause has passed.
    EXPECT_TRUE(search.query().isEmpty()) << "nothing is searched while typing";
    ASSERT_TRUE(waitForResults(search, typed));
    EXPECT_EQ(search.query(), typed);
    EXPECT_TRUE(ids(search.hits().channels).contains(channel.id));
    // The channel model's rows mirror the channel hits one for one.
    EXPECT_EQ(search.channels()->rowCount(), search.hits().channels.size());
}

TEST_F(HomeSearch, ManyMatchingFilmsGiveTheFirstFortyInCatalogueOrder) {
    // One letter found in most names.
    const QString query = QStringLiteral("ا");
    // The expected hits in catalogue order: each film whose searchKey contains the letter,
    // stopping at searchHitLimit.
    QList<qint64> expected;
    for (const Movie& movie : *library->movies()) {
        if (movie.searchKey.contains(query) && expected.size() < CatalogFilter::searchHitLimit)
            expected.append(movie.id);
    }
    // Guards the test itself: with fewer matches than the limit, the cut-off would not be
    // exercised.
    ASSERT_EQ(expected.size(), CatalogFilter::searchHitLimit) << "the catalogue has enough hits";
    GlobalSearch search;
    search.setLibrary(library.get());
    search.setSearch(query);
    ASSERT_TRUE(waitForResults(search, query));
    EXPECT_EQ(ids(search.hits().movies), expected);
}

TEST_F(HomeSearch, TheLastHitsStayUntilTheNewOnesArriveAndNoHitsIsEmpty) {
    const Movie movie = (*library->movies())[3];
    GlobalSearch search;
    search.setLibrary(library.get());
    search.setSearch(movie.name);
    ASSERT_TRUE(waitForResults(search, movie.name));
    // A copy of the hits, to compare against once the new text is typed.
    const auto before = search.hits();
    ASSERT_TRUE(search.hasResults());

    const QString nothing = QStringLiteral("zzqx لا شيء");
    search.setSearch(nothing);
    // While the new text waits out the pause, the earlier hits stay unchanged.
    EXPECT_EQ(search.hits(), before) << "the previous hits stay while typing";
    ASSERT_TRUE(waitForResults(search, nothing));
    // A search with no matches ends with hasResults false and the new query in place.
    EXPECT_FALSE(search.hasResults());
    EXPECT_EQ(search.query(), nothing);
}

class ContinueRow : public test::LibraryFixture {};

TEST_F(ContinueRow, FollowsTheStoreAndSkipsWhatHasNoResumePosition) {
    WatchedListModel model;
    QAbstractItemModelTester tester(&model);
    model.setLibrary(library.get());
    // The model starts from the store, which is empty here.
    EXPECT_EQ(model.count(), 0);

    const Movie half = (*library->movies())[0];
    const Movie almostDone = (*library->movies())[1];
    const LiveChannel channel = (*library->liveChannels())[0];
    store->markWatched(ContentKind::live, channel.id);
    store->setResume(ContentKind::live, channel.id, 0.5);
    store->markWatched(ContentKind::movie, almostDone.id);
    store->setResume(ContentKind::movie, almostDone.id, 0.97);
    // The live channel is left out and 0.97 lies above the 0.95 bound, so neither makes a row.
    EXPECT_EQ(model.count(), 0) << "a live channel and a film at 97% make no row";

    store->markWatched(ContentKind::movie, half.id);
    store->setResume(ContentKind::movie, half.id, 0.5);
    ASSERT_EQ(model.count(), 1);
    const QModelIndex row = model.index(0);
    // A film's identity is "m" followed by its id.
    EXPECT_EQ(model.data(row, WatchedListModel::IdentityRole).toString(),
              QStringLiteral("m%1").arg(half.id));
    EXPECT_EQ(model.data(row, WatchedListModel::TitleRole).toString(), half.name);
    EXPECT_DOUBLE_EQ(model.data(row, WatchedListModel::FractionRole).toDouble(), 0.5);
}

TEST_F(ContinueRow, TheHistoryListsEveryKindAndSkipsItemsOfAnotherCatalogue) {
    WatchedListModel model;
    QAbstractItemModelTester tester(&model);
    // The selection is set before the library, so the first fill is already the history.
    model.setSelection(WatchedListModel::History);
    model.setLibrary(library.get());
    const LiveChannel channel = (*library->liveChannels())[0];
    store->markWatched(ContentKind::live, channel.id);
    // This id is not in the catalogue's films.
    store->markWatched(ContentKind::movie, 987654321);
    ASSERT_EQ(model.count(), 1) << "the film is not in this catalogue";
    const QModelIndex row = model.index(0);
    EXPECT_EQ(model.data(row, WatchedListModel::BadgeRole).toString(), QStringLiteral("قناة"));
    EXPECT_FALSE(model.data(row, WatchedListModel::ShowsProgressRole).toBool());
    // The store still holds both entries; only the model leaves out the film it cannot find.
    EXPECT_EQ(store->history().size(), 2) << "the entry stays in the history";
}

} // namespace
} // namespace kavo
