/*
 * Checks the address-keyed image cache. A lookup returns the image stored under the exact key, and
 * inserting an existing key replaces its image without adding an entry. At its 400-entry capacity,
 * a new key drops the entry used least recently, and a find counts as a use.
 */
#include "ui/images/ImageCache.h"

#include <gtest/gtest.h>

namespace kavo::ui {
namespace {

QImage imageOfWidth(int width) {
    QImage image(width, 1, QImage::Format_RGB32);
    image.fill(Qt::red);
    return image;
}

TEST(ImageCache, KeepsImagesByAddress) {
    ImageCache cache;
    EXPECT_EQ(cache.find("http://a/1.png"), std::nullopt);
    cache.insert("http://a/1.png", imageOfWidth(1));
    cache.insert("http://a/2.png", imageOfWidth(2));
    ASSERT_TRUE(cache.find("http://a/1.png"));
    EXPECT_EQ(cache.find("http://a/1.png")->width(), 1);
    EXPECT_EQ(cache.find("http://a/2.png")->width(), 2);
    cache.insert("http://a/1.png", imageOfWidth(3));
    EXPECT_EQ(cache.find("http://a/1.png")->width(), 3);
    EXPECT_EQ(cache.size(), 2);
}

// The loop fills keys "0" to "399". After "0" is found, "1" is the oldest untouched key, so
// inserting "400" evicts it.
TEST(ImageCache, HoldsFourHundredAndDropsTheLeastRecentlyUsed) {
    ImageCache cache;
    ASSERT_EQ(ImageCache::capacity, 400);
    for (int i = 0; i < 400; ++i)
        cache.insert(QString::number(i), imageOfWidth(1));
    EXPECT_EQ(cache.size(), 400);
    // Using the oldest makes the second oldest the one to go.
    ASSERT_TRUE(cache.find(QStringLiteral("0")));
    cache.insert(QStringLiteral("400"), imageOfWidth(1));
    EXPECT_EQ(cache.size(), 400);
    EXPECT_TRUE(cache.find(QStringLiteral("0")));
    EXPECT_FALSE(cache.find(QStringLiteral("1")));
    EXPECT_TRUE(cache.find(QStringLiteral("400")));
    // Replacing an entry takes no extra room.
    cache.insert(QStringLiteral("2"), imageOfWidth(2));
    EXPECT_EQ(cache.size(), 400);
    // Key "3" is among the oldest entries left, so finding it shows that replacing "2" evicted
    // nothing.
    EXPECT_TRUE(cache.find(QStringLiteral("3")));
}

} // namespace
} // namespace kavo::ui
