/*
 * Keeps one channel's now-and-next snapshot in step with a ProgrammeGuide. Changing the guide or
 * the channel first releases the old want and then wants the new channel. Every guide change or
 * tick recomputes the snapshot and its progress, and emits only the signals whose values moved.
 */
#include "NowNext.h"

namespace kavo {

NowNext::NowNext(QObject* parent)
    : QObject(parent) {}

NowNext::~NowNext() {
    // Releases the want so the guide no longer holds this channel wanted for this object.
    markWanted(false);
}

QDateTime NowNext::timeOf(const std::optional<Programme>& programme, bool start) {
    if (!programme)
        return {};
    return QDateTime::fromSecsSinceEpoch(start ? programme->start : programme->stop, Qt::UTC);
}

void NowNext::markWanted(bool wanted) {
    // m_wanted keeps this object's want and release calls paired, so repeating a call has no
    // effect.
    if (wanted == m_wanted)
        return;
    m_wanted = wanted;
    if (!m_guide)
        return;
    if (wanted)
        m_guide->want(m_channelID);
    else
        m_guide->release(m_channelID);
}

void NowNext::setGuide(ProgrammeGuide* guide) {
    if (guide == m_guide)
        return;
    markWanted(false);
    if (m_guide)
        disconnect(m_guide, nullptr, this, nullptr);
    m_guide = guide;
    if (m_guide) {
        connect(m_guide, &ProgrammeGuide::guideChanged, this, &NowNext::update);
        connect(m_guide, &ProgrammeGuide::tick, this, &NowNext::update);
    }
    // Channel 0 means none, so then nothing is wanted.
    markWanted(m_channelID != 0);
    emit guideChanged();
    update();
}

void NowNext::setChannelID(qint64 channelID) {
    if (channelID == m_channelID)
        return;
    markWanted(false);
    m_channelID = channelID;
    markWanted(m_channelID != 0);
    emit channelIDChanged();
    update();
}

void NowNext::update() {
    const NowAndNext found =
        m_guide && m_channelID != 0 ? m_guide->nowNext(m_channelID) : NowAndNext();
    const bool nowChanges = found.now != m_current.now;
    const bool nextChanges = found.next != m_current.next;
    m_current = found;
    double progress = 0;
    if (m_current.now && m_guide) {
        const Programme& on = *m_current.now;
        // The fraction of the programme that has passed: 15 minutes into a 60-minute programme
        // gives 0.25. The clamp keeps clock readings before the start or after the stop between 0
        // and 1.
        progress =
            std::clamp(double(m_guide->now() - on.start) / double(on.stop - on.start), 0.0, 1.0);
    }
    if (nowChanges)
        emit nowChanged();
    if (nextChanges)
        emit nextChanged();
    if (progress != m_progress) {
        m_progress = progress;
        emit progressChanged();
    }
}

} // namespace kavo
