/*
 * Keeps one row per programme and, beside it, a list of flags worked out from the moment `m_now`
 * and the playability test. setProgrammes rebuilds both lists under a model reset, and setNow
 * works the flags out again and signals only the rows whose flags differ. The flags list always
 * has the same length as the programme list, which data and currentRow rely on when they index it
 * by row.
 */
#include "ProgrammeListModel.h"

#include <QDateTime>

namespace kavo {

ProgrammeListModel::Flags ProgrammeListModel::flagsOf(const Programme& p) const {
    Flags flags;
    flags.isNow = p.isOn(m_now);
    flags.isPast = p.stop <= m_now;
    // With no Playable set, no programme counts as in the archive.
    flags.hasArchive = m_playable && m_playable(p);
    if (flags.isNow)
        flags.progress = double(m_now - p.start) / double(p.stop - p.start);
    else if (flags.isPast)
        flags.progress = 1;
    return flags;
}

void ProgrammeListModel::setProgrammes(QList<Programme> programmes, qint64 now, Playable playable) {
    // Compared before the move, while the old size is still there; countChanged fires only when
    // the number of rows differs.
    const bool countChanges = programmes.size() != m_programmes.size();
    beginResetModel();
    m_programmes = std::move(programmes);
    m_now = now;
    m_playable = std::move(playable);
    m_flags.clear();
    for (const Programme& p : m_programmes)
        m_flags.append(flagsOf(p));
    endResetModel();
    if (countChanges)
        emit countChanged();
}

void ProgrammeListModel::setNow(qint64 now) {
    m_now = now;
    for (qsizetype row = 0; row < m_programmes.size(); ++row) {
        const Flags flags = flagsOf(m_programmes[row]);
        // Rows with equal flags emit nothing, so a tick that changes no row costs the view
        // nothing; the row on now usually differs every tick through its progress.
        if (flags == m_flags[row])
            continue;
        m_flags[row] = flags;
        const QModelIndex changed = index(int(row));
        emit dataChanged(changed, changed, {IsNowRole, IsPastRole, HasArchiveRole, ProgressRole});
    }
}

int ProgrammeListModel::currentRow() const {
    for (qsizetype row = 0; row < m_flags.size(); ++row) {
        if (m_flags[row].isNow)
            return int(row);
    }
    return -1;
}

int ProgrammeListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_programmes.size());
}

QVariant ProgrammeListModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Programme& p = m_programmes[index.row()];
    const Flags& flags = m_flags[index.row()];
    switch (role) {
    case TitleRole:
    case Qt::DisplayRole:
        return p.title;
    case DescriptionRole:
        return p.description.value_or(QString());
    case StartRole:
        // Start and stop go out as UTC date-times built from the stored seconds.
        return QDateTime::fromSecsSinceEpoch(p.start, Qt::UTC);
    case StopRole:
        return QDateTime::fromSecsSinceEpoch(p.stop, Qt::UTC);
    case IsNowRole:
        return flags.isNow;
    case IsPastRole:
        return flags.isPast;
    case HasArchiveRole:
        return flags.hasArchive;
    case ProgressRole:
        return flags.progress;
    default:
        return {};
    }
}

QHash<int, QByteArray> ProgrammeListModel::roleNames() const {
    return {{TitleRole, "title"},           {DescriptionRole, "description"},
            {StartRole, "start"},           {StopRole, "stop"},
            {IsNowRole, "isNow"},           {IsPastRole, "isPast"},
            {HasArchiveRole, "hasArchive"}, {ProgressRole, "progress"}};
}

} // namespace kavo
