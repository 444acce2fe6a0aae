#pragma once

#include "Programme.h"

#include <QAbstractListModel>
#include <QList>
#include <functional>

namespace kavo {

// The programmes of one day of a channel's guide, as a list view shows them: one row each,
// with whether it is on now, over, and playable from the channel's archive.
class ProgrammeListModel : public QAbstractListModel {
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role {
        TitleRole = Qt::UserRole,
        DescriptionRole,
        StartRole, // QDateTime
        StopRole,
        IsNowRole,
        IsPastRole,
        HasArchiveRole, // can be played from the archive now
        ProgressRole,
    };
    Q_ENUM(Role)

    // Whether a programme can be played from the archive at the moment.
    using Playable = std::function<bool(const Programme&)>;

    using QAbstractListModel::QAbstractListModel;

    int count() const { return rowCount(); }
    const QList<Programme>& programmes() const { return m_programmes; }

    // Replaces every row; `now` and `playable` decide the flags.
    void setProgrammes(QList<Programme> programmes, qint64 now, Playable playable);
    // Time moved on: updates the flags of the rows that change.
    void setNow(qint64 now);
    // The row on now, or -1.
    int currentRow() const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void countChanged();

private:
    struct Flags {
        bool isNow = false;
        bool isPast = false;
        bool hasArchive = false;
        double progress = 0;
        friend bool operator==(const Flags&, const Flags&) = default;
    };
    Flags flagsOf(const Programme& programme) const;

    QList<Programme> m_programmes;
    QList<Flags> m_flags;
    qint64 m_now = 0;
    Playable m_playable;
};

} // namespace kavo
