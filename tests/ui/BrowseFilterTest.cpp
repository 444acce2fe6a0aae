// A browse tab's visible list over a real catalogue: when runs start, which run is shown, and
// what favourites and play counts do to it.
#include "state/BrowseFilter.h"

#include "PanelProcess.h"
#include "TestDatabase.h"
#include "model/StableServerID.h"

#include <QAbstractItemModelTester>
#include <QCoroTask>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace kavo {
namespace {

using test::PanelProcess;
using ui::BrowseFilter;

constexpr int patience = 30'000;

// Counts the runs a filter shows. A fast run may be shown before the test starts waiting (the
// background work can end before the filter awaits it), so a run already seen counts.
class Runs {
public:
    explicit Runs(const BrowseFilter& filter)
        : m_spy(&filter, &BrowseFilter::updated) {}

    // Waits for one more run to be shown.
    bool next() {
        if (m_spy.count() <= m_seen && !m_spy.wait(patience))
            return false;
        m_seen = m_spy.count();
        return true;
    }
    qsizetype count() const { return m_spy.count(); }

private:
    QSignalSpy m_spy;
    qsizetype m_seen = 0;
};

class Browse : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(panel.isRunning());
        const QString host = panel.url().toString();
        settings = std::make_unique<SettingsStore>(
            *test.database,
            std::make_unique<QSettings>(test.directory.filePath("prefs.ini"), QSettings::IniFormat),
            QList<ServerConfig>{
                {stableServerID(host + "|demo"), "demo", host, "demo", "demo", true, true}});
        store = std::make_unique<LocalStore>(*test.database);
        library = std::make_unique<LibraryViewModel>(*settings, *store);
        QCoro::waitFor(library->startIfNeeded());
        ASSERT_EQ(library->phase().kind, LoadPhase::Kind::ready);
    }

    // A film filter over the library, its first run done.
    std::unique_ptr<BrowseFilter> filmFilter() {
        auto filter = std::make_unique<BrowseFilter>();
        Runs runs(*filter);
        filter->setLibrary(library.get());
        EXPECT_TRUE(runs.next());
        return filter;
    }

    QList<qint64> idsShown(const BrowseFilter& filter) const {
        QList<qint64> ids;
        const auto& model = static_cast<const RecordListModel<Movie>&>(*filter.items());
        for (int row = 0; row < model.rowCount(); ++row)
            ids.append(model.record(row).id);
        return ids;
    }

    PanelProcess panel;
    test::TestDatabase test;
    std::unique_ptr<SettingsStore> settings;
    std::unique_ptr<LocalStore> store;
    std::unique_ptr<LibraryViewModel> library;
};

TEST_F(Browse, ShowsEveryFilmByNameAndTheChosenCategoryAtOnce) {
    auto filter = filmFilter();
    QAbstractItemModelTester tester(filter->items());
    EXPECT_EQ(filter->count(), 300);
    EXPECT_EQ(filter->items()->roleNames().value(Qt::UserRole + 1), "name");

    const Category category = (*library->movieCategories())[1];
    Runs updated(*filter);
    filter->setCategory(category.id);
    EXPECT_FALSE(filter->isWaitingForTyping()) << "a category applies without a pause";
    ASSERT_TRUE(updated.next());
    EXPECT_GT(filter->count(), 0);
    EXPECT_LT(filter->count(), 300);
    const auto& model = static_cast<const RecordListModel<Movie>&>(*filter->items());
    for (int row = 0; row < model.rowCount(); ++row)
        EXPECT_EQ(model.record(row).categoryID, category.id);
    const QModelIndex first = model.index(0);
    EXPECT_EQ(model.data(first, CatalogListModel::CategoryNameRole).toString(), category.name);
}

TEST_F(Browse, TypingRunsOnceAfterThePauseAndClearingAppliesAtOnce) {
    auto filter = filmFilter();
    Runs updated(*filter);
    const QString name = (*library->movies())[0].name;
    filter->setSearch(name.left(1));
    filter->setSearch(name.left(2));
    EXPECT_TRUE(filter->isWaitingForTyping());
    ASSERT_TRUE(updated.next());
    QTest::qWait(2 * BrowseFilter::debounceMs);
    EXPECT_EQ(updated.count(), 1) << "only the two-letter search ran";
    EXPECT_EQ(filter->key().search, name.left(2));
    for (const qint64 id : idsShown(*filter))
        EXPECT_TRUE(library->movie(id)->searchKey.contains(name.left(2).toLower()));

    filter->setSearch(QString());
    EXPECT_FALSE(filter->isWaitingForTyping()) << "an empty search applies without a pause";
    ASSERT_TRUE(updated.next());
    EXPECT_EQ(filter->count(), 300);

    filter->setSearch(QStringLiteral("لا يوجد شيء بهذا الاسم"));
    ASSERT_TRUE(updated.next());
    EXPECT_EQ(filter->count(), 0);
}

TEST_F(Browse, AFavouriteChangesTheFavouritesOrderOnlyWhenTheKeyChanges) {
    auto filter = filmFilter();
    const Movie chosen = (*library->movies())[10];
    Runs updated(*filter);
    filter->setSort(SortOption::favorites);
    ASSERT_TRUE(updated.next());
    EXPECT_EQ(filter->count(), 0);

    store->toggleFavorite(ContentKind::movie, chosen.id);
    QTest::qWait(2 * BrowseFilter::debounceMs);
    EXPECT_EQ(updated.count(), 1);
    EXPECT_EQ(filter->count(), 0) << "the list waits for the next key";
    // The row's own mark follows at once.
    filter->setSort(SortOption::name);
    ASSERT_TRUE(updated.next());
    const auto& model = static_cast<const RecordListModel<Movie>&>(*filter->items());
    const int row = int(idsShown(*filter).indexOf(chosen.id));
    EXPECT_TRUE(model.data(model.index(row), CatalogListModel::IsFavoriteRole).toBool());

    filter->setSort(SortOption::favorites);
    ASSERT_TRUE(updated.next());
    EXPECT_EQ(idsShown(*filter), QList<qint64>{chosen.id});
}

TEST_F(Browse, ALaterRunReplacesAnEarlierOneThatFinishesLate) {
    auto filter = filmFilter();
    Runs updated(*filter);
    const Category category = (*library->movieCategories())[2];
    // Two keys in a row. The first run may be shown if it ends before the second key comes
    // (the work can finish before the filter awaits it); once the second key is set, only its
    // run may be shown, whichever ends last.
    filter->setSort(SortOption::newest);
    const qsizetype shownBeforeSecondKey = updated.count();
    if (shownBeforeSecondKey > 0)
        updated.next();
    filter->setCategory(category.id);
    ASSERT_TRUE(updated.next());
    QTest::qWait(100);
    EXPECT_EQ(updated.count(), shownBeforeSecondKey + 1);
    EXPECT_GT(filter->count(), 0);
    for (const qint64 id : idsShown(*filter))
        EXPECT_EQ(library->movie(id)->categoryID, category.id);
}

} // namespace
} // namespace kavo
