#pragma once

#include "persistence/DatabasePool.h"
#include "persistence/GuideTables.h"

#include <QList>
#include <QString>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace kavo {

// Writes batches of a guide's programmes on a thread of its own, each in one short write
// transaction, while the guide goes on being read: reading and storing overlap. At most
// `depth` batches wait, so memory stays bounded however fast the guide arrives.
class ProgrammeWriter {
public:
    explicit ProgrammeWriter(db::DatabasePool& pool, int depth = 2);
    ~ProgrammeWriter();
    ProgrammeWriter(const ProgrammeWriter&) = delete;
    ProgrammeWriter& operator=(const ProgrammeWriter&) = delete;

    // Queues a batch, waiting while `depth` batches wait; false once a write has failed or
    // the writer has stopped.
    bool push(QList<db::DBGuideProgramme> batch);
    // Waits until every queued batch is written; false when a write failed.
    bool finish();
    // Drops the batches still waiting and returns once the one being written, if any, is
    // stored: nothing is written after, so the guide can be dropped safely.
    void stop();

    // After finish: how many programmes were added, and why a write failed.
    qint64 written() const { return m_written; }
    QString errorString() const { return m_error; }

private:
    void run();

    db::DatabasePool& m_pool;
    const size_t m_depth;
    std::mutex m_lock;
    std::condition_variable m_changed;
    std::deque<QList<db::DBGuideProgramme>> m_queue;
    bool m_writing = false;
    bool m_closing = false;
    qint64 m_written = 0;
    QString m_error;
    std::mutex m_joinLock;
    std::thread m_thread;
    // The pool stops this writer if it closes first.
    int m_closeGuard = 0;
};

} // namespace kavo
