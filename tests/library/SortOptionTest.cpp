/*
 * Checks that the sort options come in menu order and that each converts both ways to its Arabic
 * label and its case name, while near misses such as a trailing space or a capitalised name are
 * rejected.
 */
#include "library/SortOption.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

namespace kavo {
namespace {

TEST(SortOption, MenuOrderWithArabicLabelsThatIdentifyEachCase) {
    const QStringList labels{"الاسم", "التصنيف", "الأحدث", "الأكثر مشاهدة", "المفضلة"};
    ASSERT_EQ(qsizetype(allSortOptions.size()), labels.size());
    for (size_t i = 0; i < allSortOptions.size(); ++i) {
        EXPECT_EQ(rawValue(allSortOptions[i]), labels[qsizetype(i)]);
        EXPECT_EQ(sortOptionFromRaw(labels[qsizetype(i)]), allSortOptions[i]);
        EXPECT_EQ(sortOptionFromCaseName(caseName(allSortOptions[i])), allSortOptions[i]);
    }
    EXPECT_EQ(sortOptionFromCaseName(u"mostWatched"), SortOption::mostWatched);
    EXPECT_FALSE(sortOptionFromRaw(u"الاسم "));
    EXPECT_FALSE(sortOptionFromCaseName(u"Name"));
}

} // namespace
} // namespace kavo
