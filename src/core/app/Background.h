#pragma once
// The one way to work off the main thread. Work runs on a thread pool (the global one, unless
// a caller needs an order or a limit of its own and keeps a pool for it) and its result comes
// back through a future: taken by whoever holds the future, or handed queued to a context
// object and run in that object's thread, never after the object is gone. A child the work
// starts goes through TChildProcess, as every child does.
//
// Qt Core only (QPromise, QFutureWatcher); Qt Concurrent is not needed for this. Not
// QFuture::then(context): Qt 6.4 asserts when the context goes before the work ends.
#include <QFuture>
#include <QFutureWatcher>
#include <QObject>
#include <QPromise>
#include <QThreadPool>
#include <exception>
#include <memory>
#include <type_traits>
#include <utility>

// Starts work() on pool (the global pool when null). The future gives its result, raises the
// exception it ended with, or is cancelled when the task is dropped before it runs
// (QThreadPool::clear).
template <typename Work>
QFuture<std::invoke_result_t<Work>> StartInBackground(QThreadPool *pool, Work work)
{
    using Result = std::invoke_result_t<Work>;
    // A task dropped before it ran releases its promise, which cancels the future.
    auto promise = std::make_shared<QPromise<Result>>();
    // Started here: a future taken before the task runs must wait for it, not find it idle.
    promise->start();
    QFuture<Result> future = promise->future();
    (pool ? pool : QThreadPool::globalInstance())->start([promise, work = std::move(work)]() mutable {
        try {
            if constexpr (std::is_void_v<Result>)
                work();
            else
                promise->addResult(work());
        } catch (...) {
            promise->setException(std::current_exception());
        }
        promise->finish();
    });
    return future;
}

// done(result) runs queued in the context's thread once the future has a result; nothing
// runs when the context is gone by then, or the work failed or was dropped. Called in the
// context's thread.
template <typename Result, typename Done>
void WhenFinished(QObject *context, const QFuture<Result> &future, Done done)
{
    // The context's child: it goes with the context, and with it the delivery.
    auto *watcher = new QFutureWatcher<Result>(context);
    QObject::connect(watcher, &QFutureWatcherBase::finished, context, [watcher, done = std::move(done)]() mutable {
        watcher->deleteLater();
        const QFuture<Result> future = watcher->future();
        // A failed work's future is cancelled as well, and holds its exception instead of a result.
        if (future.isCanceled())
            return;
        if constexpr (std::is_void_v<Result>)
            done();
        else if (future.resultCount() > 0)
            done(future.result());
    });
    watcher->setFuture(future);
}

// Starts work() on pool (the global pool when null); done(result) then runs in the context's
// thread as WhenFinished says. The work must not touch the context: it may outlive it.
template <typename Work, typename Done>
void RunInBackground(QObject *context, Work work, Done done, QThreadPool *pool = nullptr)
{
    WhenFinished(context, StartInBackground(pool, std::move(work)), std::move(done));
}
