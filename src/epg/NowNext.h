#pragma once

#include "ProgrammeGuide.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>

namespace kavo {

// What is on one channel now and next, for a channel card or the live player: set `guide`
// and `channelID`, bind to the rest. It follows the guide as it changes and as time passes,
// and while it exists it marks its channel as on screen for the short guide.
class NowNext : public QObject {
    Q_OBJECT
    Q_PROPERTY(kavo::ProgrammeGuide* guide READ guide WRITE setGuide NOTIFY guideChanged)
    // The live channel's stream id, as a QML number (stream ids fit a double exactly); 0 for
    // none.
    Q_PROPERTY(
        double channelID READ channelIDNumber WRITE setChannelIDNumber NOTIFY channelIDChanged)
    Q_PROPERTY(bool hasNow READ hasNow NOTIFY nowChanged)
    Q_PROPERTY(QString nowTitle READ nowTitle NOTIFY nowChanged)
    Q_PROPERTY(QDateTime nowStart READ nowStart NOTIFY nowChanged)
    Q_PROPERTY(QDateTime nowStop READ nowStop NOTIFY nowChanged)
    // How far the programme on now has come, from 0 to 1; 0 when nothing is on.
    Q_PROPERTY(double progress READ progress NOTIFY progressChanged)
    Q_PROPERTY(bool hasNext READ hasNext NOTIFY nextChanged)
    Q_PROPERTY(QString nextTitle READ nextTitle NOTIFY nextChanged)
    Q_PROPERTY(QDateTime nextStart READ nextStart NOTIFY nextChanged)
    Q_PROPERTY(QDateTime nextStop READ nextStop NOTIFY nextChanged)

public:
    explicit NowNext(QObject* parent = nullptr);
    ~NowNext() override;

    ProgrammeGuide* guide() const { return m_guide; }
    void setGuide(ProgrammeGuide* guide);
    qint64 channelID() const { return m_channelID; }
    void setChannelID(qint64 channelID);
    double channelIDNumber() const { return double(m_channelID); }
    void setChannelIDNumber(double channelID) { setChannelID(qint64(channelID)); }

    const NowAndNext& current() const { return m_current; }
    bool hasNow() const { return m_current.now.has_value(); }
    QString nowTitle() const { return m_current.now ? m_current.now->title : QString(); }
    QDateTime nowStart() const { return timeOf(m_current.now, true); }
    QDateTime nowStop() const { return timeOf(m_current.now, false); }
    double progress() const { return m_progress; }
    bool hasNext() const { return m_current.next.has_value(); }
    QString nextTitle() const { return m_current.next ? m_current.next->title : QString(); }
    QDateTime nextStart() const { return timeOf(m_current.next, true); }
    QDateTime nextStop() const { return timeOf(m_current.next, false); }

signals:
    void guideChanged();
    void channelIDChanged();
    void nowChanged();
    void nextChanged();
    void progressChanged();

private:
    static QDateTime timeOf(const std::optional<Programme>& programme, bool start);
    void update();
    void markWanted(bool wanted);

    QPointer<ProgrammeGuide> m_guide;
    qint64 m_channelID = 0;
    NowAndNext m_current;
    double m_progress = 0;
    bool m_wanted = false;
};

} // namespace kavo
