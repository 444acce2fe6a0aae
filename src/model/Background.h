#pragma once

#include <QFuture>
#include <QPromise>
#include <QThreadPool>
#include <memory>
#include <type_traits>
#include <utility>

namespace kavo {

// Runs `work` on the global thread pool; the future carries its result back (await it with
// QCoro). Only Qt Core is needed, so the core libraries stay free of Qt Concurrent.
template <typename Work>
auto runInBackground(Work work) -> QFuture<std::invoke_result_t<Work&>> {
    using Result = std::invoke_result_t<Work&>;
    struct Job {
        QPromise<Result> promise;
        Work work;
    };
    // The pool takes copyable callables only, and a promise cannot be copied.
    auto job = std::make_shared<Job>(Job{QPromise<Result>(), std::move(work)});
    QFuture<Result> future = job->promise.future();
    QThreadPool::globalInstance()->start([job] {
        job->promise.start();
        job->promise.addResult(job->work());
        job->promise.finish();
    });
    return future;
}

} // namespace kavo
