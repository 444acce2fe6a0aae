/*
 * Loads one channel's programmes from the guide asynchronously, groups them by start day in the
 * display zone, and feeds the chosen day's programmes to the list model. Changing the guide or the
 * channel reloads. Changing the day only refilters m_all through showDay. Guide ticks move the
 * model's idea of now and its current row, or switch to the new day after midnight when no day was
 * chosen. Each load bumps m_generation, so a reply that arrives after a newer load began, or after
 * the object died, is dropped.
 */
#include "ChannelSchedule.h"

#include <QDateTime>

namespace kavo {

ChannelSchedule::ChannelSchedule(QObject* parent)
    : QObject(parent) {}

void ChannelSchedule::setGuide(ProgrammeGuide* guide) {
    if (guide == m_guide)
        return;
    // Disconnecting every signal from the old guide to this object stops its ticks and refreshes
    // from reaching a schedule that no longer shows it.
    if (m_guide)
        disconnect(m_guide, nullptr, this, nullptr);
    m_guide = guide;
    if (m_guide) {
        connect(m_guide, &ProgrammeGuide::tick, this, &ChannelSchedule::onTick);
        // A new guide or server: the channel's programmes are read again.
        connect(m_guide, &ProgrammeGuide::refreshFinished, this, &ChannelSchedule::reload);
    }
    emit guideChanged();
    reload();
}

void ChannelSchedule::setChannelID(qint64 channelID) {
    if (channelID == m_channelID)
        return;
    m_channelID = channelID;
    emit channelIDChanged();
    reload();
}

QDate ChannelSchedule::today() const {
    return m_guide ? dayOf(m_guide->now()) : QDate();
}

QDate ChannelSchedule::dayOf(qint64 seconds) const {
    return QDateTime::fromSecsSinceEpoch(seconds, m_guide->displayZone()).date();
}

QDate ChannelSchedule::day() const {
    return m_day.value_or(today());
}

void ChannelSchedule::setDay(const QDate& day) {
    // An invalid date clears the choice, so day() falls back to today. The signal and refilter
    // happen only when the effective day changes: choosing today's date explicitly while no day is
    // set emits nothing.
    const std::optional<QDate> chosen = day.isValid() ? std::optional(day) : std::nullopt;
    if (chosen == m_day)
        return;
    const QDate before = this->day();
    m_day = chosen;
    if (this->day() != before) {
        emit dayChanged();
        showDay();
    }
}

QVariantList ChannelSchedule::days() const {
    QVariantList list;
    for (const QDate& d : m_days)
        list.append(d);
    return list;
}

void ChannelSchedule::setLoading(bool loading) {
    if (loading == m_loading)
        return;
    m_loading = loading;
    emit loadingChanged();
}

void ChannelSchedule::setError(const QString& error) {
    if (error == m_error)
        return;
    m_error = error;
    emit errorChanged();
}

void ChannelSchedule::setCurrentIndex(int index) {
    if (index == m_currentIndex)
        return;
    m_currentIndex = index;
    emit currentIndexChanged();
}

void ChannelSchedule::updateArchive() {
    // No guide, or a channel the guide does not know, counts as no archive.
    const auto channel = m_guide ? m_guide->channel(m_channelID) : std::nullopt;
    const bool hasArchive = channel && channel->keepsArchive();
    if (hasArchive == m_hasArchive)
        return;
    m_hasArchive = hasArchive;
    emit hasArchiveChanged();
}

void ChannelSchedule::reload() {
    // Each call starts a new load, which supersedes any load still waiting.
    load();
}

QCoro::Task<> ChannelSchedule::load() {
    // The generation is taken before the await. Afterwards, self guards against deletion and the
    // generation check guards against a newer load. For example, if the channel is switched
    // quickly from 5 to 7, load 1 for channel 5 answers after load 2 began and is ignored.
    const quint64 generation = ++m_generation;
    QPointer<ChannelSchedule> self(this);
    QList<Programme> all;
    QString error;
    // With no guide or with channel 0 nothing is read: programmes and days are emptied and the
    // error is cleared.
    if (m_guide && m_channelID != 0) {
        setLoading(true);
        auto programmes = co_await m_guide->channelProgrammes(m_channelID);
        if (!self || generation != m_generation)
            co_return;
        if (programmes)
            all = *std::move(programmes);
        else
            error = programmes.error().description();
    }
    m_all = std::move(all);
    QList<QDate> days;
    // A day is added only when it differs from the last one added, which relies on programmes
    // arriving ordered by start time.
    for (const Programme& p : m_all) {
        const QDate d = dayOf(p.start);
        if (days.isEmpty() || days.last() != d)
            days.append(d);
    }
    if (days != m_days) {
        m_days = std::move(days);
        emit daysChanged();
    }
    updateArchive();
    setError(error);
    showDay();
    // Loading ends last, so listeners of loadingChanged see days, the archive flag, the error and
    // the programmes already up to date.
    setLoading(false);
}

void ChannelSchedule::showDay() {
    if (!m_guide) {
        // Without a guide there is no today and dayOf would have no display zone, so the list is
        // emptied instead.
        m_model.setProgrammes({}, 0, {});
        setCurrentIndex(-1);
        return;
    }
    const QDate shown = day();
    // The displayed day is remembered so that onTick can tell when today has moved past it.
    m_shownDay = shown;
    QList<Programme> ofDay;
    for (const Programme& p : m_all) {
        if (dayOf(p.start) == shown)
            ofDay.append(p);
    }
    // The predicate captures a guarded pointer and the channel id by value, so it stays valid if
    // the guide goes away or the channel changes while the model keeps it.
    QPointer<ProgrammeGuide> guide = m_guide;
    const qint64 channelID = m_channelID;
    m_model.setProgrammes(std::move(ofDay), m_guide->now(), [guide, channelID](const Programme& p) {
        return guide && guide->isPlayableFromArchive(channelID, p);
    });
    setCurrentIndex(m_model.currentRow());
}

void ChannelSchedule::onTick() {
    if (!m_guide)
        return;
    // "Today" moves on at midnight when no day was chosen.
    if (!m_day && today() != m_shownDay) {
        emit dayChanged();
        showDay();
        return;
    }
    // On an ordinary tick the list stays as it is; only now and the current row are refreshed.
    m_model.setNow(m_guide->now());
    setCurrentIndex(m_model.currentRow());
}

QUrl ChannelSchedule::catchupURL(int row) const {
    // A row outside the model, or no guide, gives an empty URL; whether a valid row yields an
    // address is up to the guide.
    if (!m_guide || row < 0 || row >= m_model.count())
        return {};
    return m_guide->catchupURL(m_channelID, m_model.programmes()[row]);
}

} // namespace kavo
