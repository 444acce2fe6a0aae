/*
 * A least-recently-used image cache. m_entries maps each key to its image and to its node in
 * m_uses, the recency list with the newest key first. find and insert move a key's node to the
 * front with splice, which keeps the stored iterators valid.
 */
#include "ImageCache.h"

namespace kavo::ui {

ImageCache& ImageCache::shared() {
    static ImageCache cache;
    return cache;
}

std::optional<QImage> ImageCache::find(const QString& key) {
    const auto found = m_entries.find(key);
    if (found == m_entries.end())
        return std::nullopt;
    m_uses.splice(m_uses.begin(), m_uses, found->use);
    return found->image;
}

void ImageCache::insert(const QString& key, const QImage& image) {
    // Replacing an existing key's image does not evict anything; it only refreshes the key's
    // recency.
    if (const auto found = m_entries.find(key); found != m_entries.end()) {
        found->image = image;
        m_uses.splice(m_uses.begin(), m_uses, found->use);
        return;
    }
    // At capacity, the least recently used key leaves both containers, which keeps their sizes
    // equal.
    if (m_entries.size() >= capacity) {
        m_entries.remove(m_uses.back());
        m_uses.pop_back();
    }
    m_uses.push_front(key);
    m_entries.insert(key, Entry{image, m_uses.begin()});
}

} // namespace kavo::ui
