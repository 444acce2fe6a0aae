// Zapping through the list a channel was played from: the row arithmetic, then the presenter
// over the live tab's real filtered list.
#include "state/ChannelZapper.h"

#include "LibraryFixture.h"
#include "PlayerPresenter.h"
#include "state/BrowseFilter.h"

#include <QSignalSpy>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>

namespace kavo {
namespace {

using ui::BrowseFilter;
using ui::PlayerPresenter;

// Milliseconds to wait for one filter run.
constexpr int patience = 30'000;

// One row of the zapRow table: list size, current row, step, and the row expected, or none when
// there is nowhere to go.
struct RowCase {
    int count;
    int current;
    int step;
    std::optional<int> row;
};

class ZapRowTest : public testing::TestWithParam<RowCase> {};

// Exercises zapRow on its own, with no presenter or list.
TEST_P(ZapRowTest, GoesRoundAtEitherEnd) {
    const RowCase& c = GetParam();
    EXPECT_EQ(ui::zapRow(c.count, c.current, c.step), c.row);
}

// With 5 rows, 4 + 1 wraps to 0 and 0 − 1 wraps to 4. A list of one row or none gives no row. A
// current row outside a list that shrank to 3 still yields a row: 7 forward gives 0, 7 back gives
// 1, and −2 forward gives 1. Names come from the index because the parameters have no name of
// their own.
INSTANTIATE_TEST_SUITE_P(Table, ZapRowTest,
                         testing::Values(RowCase{5, 0, 1, 1}, RowCase{5, 3, -1, 2},
                                         RowCase{5, 4, 1, 0}, RowCase{5, 0, -1, 4},
                                         RowCase{2, 1, 1, 0}, RowCase{1, 0, 1, std::nullopt},
                                         RowCase{0, 0, 1, std::nullopt},
                                         // A row past the end of a list that shrank.
                                         RowCase{3, 7, 1, 0}, RowCase{3, 7, -1, 1},
                                         RowCase{3, -2, 1, 1}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

// A presenter and a live-channel filter over the same library from LibraryFixture; the `runs` spy
// counts the filter's runs.
class Zapping : public test::LibraryFixture {
protected:
    void SetUp() override {
        // The base fixture builds the library, so it must run before the library is handed out.
        LibraryFixture::SetUp();
        presenter.setLibrary(library.get());
        // The kind first: a run of the default kind can end before the kind is set (a
        // finished run is taken without waiting), and its rows are not channels.
        filter.setKind(ContentKind::live);
        filter.setLibrary(library.get());
        // The first run over the live kind has to show every channel before any test narrows it.
        ASSERT_TRUE(nextRun());
        ASSERT_EQ(filter.count(), library->liveChannels()->size());
    }

    // A run already recorded but not yet consumed counts without waiting; `seen` marks how many
    // runs have been consumed.
    bool nextRun() {
        if (runs.count() > seen || runs.wait(patience)) {
            seen = runs.count();
            return true;
        }
        return false;
    }

    // get returns the row as a map of role names to values.
    qint64 idAt(int row) const { return filter.items()->get(row).value("id").toLongLong(); }
    QString nameAt(int row) const { return filter.items()->get(row).value("name").toString(); }
    // −1 when nothing is presented, so a comparison with an id fails instead of dereferencing
    // null.
    qint64 playing() const { return presenter.item() ? presenter.item()->contentID : -1; }

    PlayerPresenter presenter;
    BrowseFilter filter;
    QSignalSpy runs{&filter, &BrowseFilter::updated};
    qsizetype seen = 0;
};

TEST_F(Zapping, NextAndPreviousFollowTheVisibleSortedList) {
    // Sorted by name the visible order differs from the catalogue's.
    const Category category = (*library->liveCategories())[1];
    filter.setCategory(category.id);
    ASSERT_TRUE(nextRun());
    ASSERT_GE(filter.count(), 3);

    // Starting at row 1 leaves room to step both forward and back.
    ASSERT_TRUE(presenter.presentChannel(filter.items(), 1));
    EXPECT_EQ(playing(), idAt(1));
    EXPECT_EQ(presenter.item()->title, nameAt(1));
    EXPECT_EQ(presenter.item()->url, library->liveURL(idAt(1)));
    EXPECT_TRUE(presenter.canZap());
    // Nothing was presented before, so there is no earlier channel to go back to.
    EXPECT_FALSE(presenter.canGoBack());

    QSignalSpy items(&presenter, &PlayerPresenter::itemChanged);
    ASSERT_TRUE(presenter.zap(1));
    EXPECT_EQ(playing(), idAt(2));
    EXPECT_EQ(items.count(), 1) << "a zap is a new presentation";
    ASSERT_TRUE(presenter.zap(-1));
    ASSERT_TRUE(presenter.zap(-1));
    EXPECT_EQ(playing(), idAt(0));
    // From row 0 a step back wraps round to the last row.
    ASSERT_TRUE(presenter.zap(-1));
    EXPECT_EQ(playing(), idAt(filter.count() - 1)) << "before the first comes the last";
    ASSERT_TRUE(presenter.zap(1));
    EXPECT_EQ(playing(), idAt(0));
}

TEST_F(Zapping, BackGoesToTheChannelWatchedBeforeAndBackAgain) {
    ASSERT_TRUE(presenter.presentChannel(filter.items(), 0));
    ASSERT_TRUE(presenter.zap(1));
    ASSERT_TRUE(presenter.zap(1));
    EXPECT_EQ(playing(), idAt(2));
    EXPECT_TRUE(presenter.canGoBack());

    // goBack swaps the current and previous channels: 2 → 1, then back to 2.
    ASSERT_TRUE(presenter.goBack());
    EXPECT_EQ(playing(), idAt(1));
    ASSERT_TRUE(presenter.goBack());
    EXPECT_EQ(playing(), idAt(2));
    // Zapping goes on from the channel gone back to.
    ASSERT_TRUE(presenter.goBack());
    // The third goBack lands on row 1, so a forward zap from there reaches row 2.
    ASSERT_TRUE(presenter.zap(1));
    EXPECT_EQ(playing(), idAt(2));
}

TEST_F(Zapping, AChannelThatLeftTheListZapsFromWhereItWas) {
    ASSERT_TRUE(presenter.presentChannel(filter.items(), 4));
    const qint64 playingID = idAt(4);
    // Another category: other channels, not this one.
    const QString playingCategory = filter.items()->get(4).value("categoryID").toString();
    const auto categories = library->liveCategories();
    // The first category that differs from the playing channel's, so the new list cannot contain
    // it.
    const auto other = std::find_if(categories->begin(), categories->end(),
                                    [&](const auto& c) { return c.id != playingCategory; });
    ASSERT_NE(other, categories->end());
    filter.setCategory(other->id);
    ASSERT_TRUE(nextRun());
    ASSERT_GE(filter.count(), 2);
    for (int row = 0; row < filter.count(); ++row)
        ASSERT_NE(idAt(row), playingID);

    ASSERT_TRUE(presenter.zap(1));
    // The playing channel is gone from the list; the expected row is zapRow counted from its old
    // row 4.
    EXPECT_EQ(playing(), idAt(*ui::zapRow(filter.count(), 4, 1)));
}

TEST_F(Zapping, OnlyAChannelPlayedFromAListZaps) {
    // A film presented with present() comes from no list and cannot zap.
    ASSERT_TRUE(presenter.present("film", library->movieURL((*library->movies())[0].id),
                                  ContentKind::movie, (*library->movies())[0].id));
    EXPECT_FALSE(presenter.canZap());
    EXPECT_FALSE(presenter.zap(1));

    // A channel opened from elsewhere (home, history) has no list.
    ASSERT_TRUE(
        presenter.present(nameAt(0), library->liveURL(idAt(0)), ContentKind::live, idAt(0)));
    EXPECT_FALSE(presenter.canZap());
    EXPECT_FALSE(presenter.zap(1));
    EXPECT_EQ(playing(), idAt(0));

    // After dismiss nothing is presented, so there is neither zapping nor going back.
    presenter.dismiss();
    EXPECT_FALSE(presenter.canZap());
    EXPECT_FALSE(presenter.goBack());
}

TEST_F(Zapping, TheFavouritesAreAListToZapThrough) {
    // Marks the first three rows of the live list as favourites.
    for (int row = 0; row < 3; ++row)
        store->toggleFavorite(ContentKind::live, idAt(row));
    CatalogListModel* favourites = library->favoriteChannelModel();
    // The favourites model catches up with the store asynchronously, so the test waits for its
    // three rows.
    ASSERT_TRUE(QTest::qWaitFor([&] { return favourites->rowCount() == 3; }, patience));
    const qint64 secondFavourite = favourites->get(1).value("id").toLongLong();

    ASSERT_TRUE(presenter.presentChannel(favourites, 0));
    ASSERT_TRUE(presenter.zap(1));
    EXPECT_EQ(playing(), secondFavourite);
}

} // namespace
} // namespace kavo
