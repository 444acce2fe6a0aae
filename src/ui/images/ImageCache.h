#pragma once

#include <QHash>
#include <QImage>
#include <QString>
#include <list>
#include <optional>

namespace kavo::ui {

// Decoded images by the address they came from, in memory only, at most `capacity` of them:
// past that the least recently used goes. Main thread only.
class ImageCache {
public:
    static constexpr qsizetype capacity = 400;

    // The one cache every remote image of the process shares.
    static ImageCache& shared();

    // The image stored for `key`, now the most recently used; nothing when there is none.
    std::optional<QImage> find(const QString& key);
    void insert(const QString& key, const QImage& image);
    qsizetype size() const { return m_entries.size(); }

private:
    struct Entry {
        QImage image;
        std::list<QString>::iterator use;
    };

    QHash<QString, Entry> m_entries;
    // Keys, most recently used first.
    std::list<QString> m_uses;
};

} // namespace kavo::ui
