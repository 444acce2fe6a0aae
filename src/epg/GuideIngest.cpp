/*
 * Streams one download into a stored guide. Pieces pass through the inflater, their plain bytes
 * through the XMLTV reader, and each programme the scope keeps goes into a batch that is pushed to
 * the writer when full. The first failure at any stage is kept in m_error and stops later stages;
 * finish then drains what is left in order.
 */
#include "GuideIngest.h"

#include "GuideStore.h"
#include "Programme.h"

namespace kavo {
namespace {

constexpr qint64 daysAhead = 7;

} // namespace

GuideScope GuideScope::of(const QList<GuideChannel>& channels, qint64 now) {
    GuideScope scope;
    scope.now = now;
    scope.lookAhead = daysAhead * secondsPerDay;
    for (const GuideChannel& channel : channels) {
        if (!channel.epgChannelID || channel.epgChannelID->trimmed().isEmpty())
            continue;
        // A channel with archiveDays 0 still looks back one day. Two streams sharing one guide id
        // keep the longer window: 1 and 3 days give 3 × secondsPerDay.
        const qint64 days = channel.keepsArchive() ? channel.archiveDays : 1;
        qint64& behind = scope.lookBehind[guide::channelKey(*channel.epgChannelID)];
        behind = std::max(behind, std::max<qint64>(days, 1) * secondsPerDay);
    }
    return scope;
}

bool GuideScope::keeps(const QString& key, qint64 start, qint64 stop) const {
    const auto behind = lookBehind.constFind(key);
    // Overlap test: with now 1000, behind 100 and lookAhead 500, a programme is kept when it stops
    // after 900 and starts before 1500.
    return behind != lookBehind.cend() && stop > now - *behind && start < now + lookAhead;
}

GuideIngest::GuideIngest(db::DatabasePool& pool, qint64 guideID, GuideScope scope, int batchRows)
    : m_guideID(guideID)
    , m_scope(std::move(scope))
    , m_batchRows(batchRows)
    , m_reader([this](QStringView channel, qint64 start, qint64 stop) -> std::optional<QString> {
        auto key = keyOf(channel);
        if (key && m_scope.keeps(*key, start, stop))
            return key;
        return std::nullopt;
    })
    , m_writer(pool) {
    m_batch.reserve(batchRows);
}

std::optional<QString> GuideIngest::keyOf(QStringView channel) {
    if (channel != m_lastChannel) {
        m_lastChannel = channel.toString();
        const QString key = guide::channelKey(channel);
        // A channel outside the scope caches nothing, so its whole run of programmes is dropped
        // without repeating the lookup.
        m_lastKey = m_scope.lookBehind.contains(key) ? std::optional(key) : std::nullopt;
    }
    return m_lastKey;
}

bool GuideIngest::feed(const QByteArray& piece) {
    if (!m_error.isEmpty())
        return false;
    const bool inflated =
        m_inflater.feed(piece, [this](const QByteArray& plain) { readPlain(plain); });
    if (!inflated && m_error.isEmpty())
        m_error = m_inflater.errorString();
    return m_error.isEmpty();
}

bool GuideIngest::readPlain(const QByteArray& plain) {
    if (!m_error.isEmpty())
        return false;
    m_reader.addData(plain);
    if (!m_reader.read([this](XmltvProgramme&& p) { keep(std::move(p)); }))
        m_error = m_reader.errorString();
    return m_error.isEmpty();
}

void GuideIngest::keep(XmltvProgramme&& programme) {
    m_batch.append({m_guideID, std::move(programme.channel), programme.start, programme.stop,
                    std::move(programme.title), std::move(programme.description)});
    if (m_batch.size() >= m_batchRows)
        flush();
}

bool GuideIngest::flush() {
    if (m_batch.isEmpty() || !m_error.isEmpty())
        return m_error.isEmpty();
    if (!m_writer.push(std::exchange(m_batch, {})))
        m_error = m_writer.errorString();
    // The list exchanged out of m_batch leaves it with no capacity, hence the reserve again.
    m_batch.reserve(m_batchRows);
    return m_error.isEmpty();
}

bool GuideIngest::finish() {
    if (m_error.isEmpty() &&
        !m_inflater.finish([this](const QByteArray& plain) { readPlain(plain); }) &&
        m_error.isEmpty())
        m_error = m_inflater.errorString();
    if (m_error.isEmpty() && !m_reader.isComplete())
        m_error = m_reader.errorString();
    // flush returns false after any error, so the writer is finished only when every earlier step
    // succeeded.
    if (flush() && !m_writer.finish())
        m_error = m_writer.errorString();
    return m_error.isEmpty();
}

} // namespace kavo
