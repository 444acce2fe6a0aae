#pragma once

#include "ProgrammeGuide.h"
#include "ProgrammeListModel.h"

#include <QDate>
#include <QObject>
#include <QPointer>
#include <QVariantList>

namespace kavo {

// One channel's guide, a day at a time, for the guide screen: set `guide` and `channelID`,
// pick a `day` among `days` (today unless set), and show `programmes`. Past programmes the
// channel's archive keeps are marked playable, and `catchupURL` gives their address. Days are
// counted in the guide's display zone.
class ChannelSchedule : public QObject {
    Q_OBJECT
    Q_PROPERTY(kavo::ProgrammeGuide* guide READ guide WRITE setGuide NOTIFY guideChanged)
    // The live channel's stream id, as a QML number (stream ids fit a double exactly).
    Q_PROPERTY(
        double channelID READ channelIDNumber WRITE setChannelIDNumber NOTIFY channelIDChanged)
    Q_PROPERTY(QDate day READ day WRITE setDay NOTIFY dayChanged)
    // The days the channel has programmes on, in order (QDate values).
    Q_PROPERTY(QVariantList days READ days NOTIFY daysChanged)
    Q_PROPERTY(kavo::ProgrammeListModel* programmes READ programmes CONSTANT)
    // The row of the programme on now, or -1 when it is not on the day shown.
    Q_PROPERTY(int currentIndex READ currentIndex NOTIFY currentIndexChanged)
    Q_PROPERTY(bool loading READ isLoading NOTIFY loadingChanged)
    // Why the programmes could not be read, as the panel client describes it.
    Q_PROPERTY(QString error READ error NOTIFY errorChanged)
    // The channel keeps an archive of past programmes.
    Q_PROPERTY(bool hasArchive READ hasArchive NOTIFY hasArchiveChanged)

public:
    explicit ChannelSchedule(QObject* parent = nullptr);

    ProgrammeGuide* guide() const { return m_guide; }
    void setGuide(ProgrammeGuide* guide);
    qint64 channelID() const { return m_channelID; }
    void setChannelID(qint64 channelID);
    double channelIDNumber() const { return double(m_channelID); }
    void setChannelIDNumber(double channelID) { setChannelID(qint64(channelID)); }
    // The day shown: the one set, else today.
    QDate day() const;
    void setDay(const QDate& day);
    QVariantList days() const;
    const QList<QDate>& dayList() const { return m_days; }
    ProgrammeListModel* programmes() { return &m_model; }
    int currentIndex() const { return m_currentIndex; }
    bool isLoading() const { return m_loading; }
    QString error() const { return m_error; }
    bool hasArchive() const { return m_hasArchive; }

    // Reads the channel's programmes again; loadingChanged tells when it ends.
    Q_INVOKABLE void reload();
    // The catch-up address of a row, empty when the row cannot be played from the archive.
    Q_INVOKABLE QUrl catchupURL(int row) const;

signals:
    void guideChanged();
    void channelIDChanged();
    void dayChanged();
    void daysChanged();
    void currentIndexChanged();
    void loadingChanged();
    void errorChanged();
    void hasArchiveChanged();

private:
    QCoro::Task<> load();
    void showDay();
    void onTick();
    QDate today() const;
    QDate dayOf(qint64 seconds) const;
    void setLoading(bool loading);
    void setError(const QString& error);
    void setCurrentIndex(int index);
    void updateArchive();

    QPointer<ProgrammeGuide> m_guide;
    qint64 m_channelID = 0;
    std::optional<QDate> m_day;
    QDate m_shownDay;
    QList<QDate> m_days;
    QList<Programme> m_all;
    ProgrammeListModel m_model;
    int m_currentIndex = -1;
    bool m_loading = false;
    QString m_error;
    bool m_hasArchive = false;
    // Changes with every load: an older load's answer is dropped.
    quint64 m_generation = 0;
};

} // namespace kavo
