#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <optional>

namespace kavo::panel {

// The artwork catalogue URLs point at: small PNGs, a gradient coloured by the id with the id
// drawn on it, made on first request and kept.
class Posters {
public:
    // Nothing for a kind the catalogue never links to.
    std::optional<QByteArray> png(const QString& kind, qint64 id);

private:
    static constexpr qsizetype maxCached = 4096;

    QHash<QString, QByteArray> m_cache;
};

} // namespace kavo::panel
