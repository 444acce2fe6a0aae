#pragma once

#include "GuideInflater.h"
#include "ProgrammeWriter.h"
#include "XmltvReader.h"
#include "model/GuideRecords.h"
#include "persistence/DatabasePool.h"
#include "persistence/GuideTables.h"

#include <QHash>
#include <QString>

namespace kavo {

// Which programmes of a guide are kept: those of the server's channels, from the start of
// each channel's archive window (at least a day back, for today's guide) to a week ahead.
struct GuideScope {
    qint64 now = 0;
    qint64 lookAhead = 0;
    // Lower-cased guide channel id → how far back its programmes are kept, in seconds.
    QHash<QString, qint64> lookBehind;

    static GuideScope of(const QList<GuideChannel>& channels, qint64 now);
    // The channel's key when its programme is kept, else nothing.
    bool keeps(const QString& key, qint64 start, qint64 stop) const;
};

// Stores one guide download into a guide being written (GuideStore.h), piece by piece as it
// arrives: inflated when compressed, read as XMLTV, filtered by the scope, and written in
// batches of short transactions while the next pieces are read (ProgrammeWriter). Memory
// stays the same whatever the download's size. Fed by one thread at a time.
class GuideIngest {
public:
    GuideIngest(db::DatabasePool& pool, qint64 guideID, GuideScope scope, int batchRows = 2000);

    // False once the download is found damaged or cannot be stored; the reason is kept.
    bool feed(const QByteArray& piece);
    // After the last piece: true when the download was a whole XMLTV document and all of
    // its kept programmes are stored.
    bool finish();
    // Stops storing, at once when the download failed: returns once nothing more is written
    // to the guide. May block while a batch is written, so not on the interface's thread.
    void end() { m_writer.stop(); }

    QString errorString() const { return m_error; }
    // After finish: how many programmes were stored.
    qint64 programmesStored() const { return m_writer.written(); }
    bool wasCompressed() const { return m_inflater.isCompressed(); }

private:
    bool readPlain(const QByteArray& plain);
    void keep(XmltvProgramme&& programme);
    bool flush();
    // The key of a channel the scope keeps, looked up once for a run of its programmes.
    std::optional<QString> keyOf(QStringView channel);

    qint64 m_guideID;
    GuideScope m_scope;
    int m_batchRows;
    GuideInflater m_inflater;
    XmltvReader m_reader;
    QList<db::DBGuideProgramme> m_batch;
    QString m_error;

    QString m_lastChannel;
    std::optional<QString> m_lastKey;

    ProgrammeWriter m_writer;
};

} // namespace kavo
