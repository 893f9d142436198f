/*
 * Tests RunInBackground and StartInBackground. The work runs on a pool thread, and its result is
 * posted back through the event loop to call the answer on the context object's thread.
 * Single-thread pools and a semaphore fix the order in which tasks start and end, and waitUntil
 * pumps events so that queued answers arrive. A context destroyed before its work ends gets no
 * answer. Work that throws answers no context; its error is raised by the future's result().
 */
#include "core/app/Background.h"

#include "support/CoreApp.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QSemaphore>
#include <QThread>
#include <gtest/gtest.h>
#include <optional>
#include <stdexcept>

namespace {

// Runs the event loop until done() holds, at most 10 s.
template <typename Done>
bool waitUntil(Done done)
{
    // The 50 ms wait slice re-checks done() even when no event arrives. The final call reports the
    // state at the deadline.
    const QDeadlineTimer limit(10000);
    while (!done() && !limit.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    return done();
}

}   // namespace

TEST(Background, ResultArrivesOnTheContextsThreadFromAnother)
{
    testsupport::ensureCoreApp();
    QObject context;
    QThread *worker = nullptr;
    std::optional<int> answer;
    QThread *answeredOn = nullptr;
    RunInBackground(
        &context,
        [&worker] {
            worker = QThread::currentThread();
            return 42;
        },
        [&](int value) {
            answer = value;
            answeredOn = QThread::currentThread();
        });
    EXPECT_FALSE(answer) << "the answer is queued, never given during the call";
    ASSERT_TRUE(waitUntil([&answer] { return answer.has_value(); }));
    EXPECT_EQ(*answer, 42);
    EXPECT_EQ(answeredOn, context.thread());
    EXPECT_NE(worker, context.thread());
}

TEST(Background, GoneContextGetsNothing)
{
    testsupport::ensureCoreApp();
    // With one thread, the second task cannot start until the first, blocked on release, has
    // returned.
    QThreadPool pool;
    pool.setMaxThreadCount(1);
    QSemaphore release;
    bool answered = false;
    bool laterAnswered = false;
    {
        QObject context;
        RunInBackground(
            &context,
            [&release] {
                release.acquire();
                return 1;
            },
            [&answered](int) { answered = true; }, &pool);
    }
    // The work ends after its context; the pool's next task, and its answer, come after it.
    release.release();
    // Waiting for witness's answer gives the event loop time to deliver any answer for the
    // destroyed context before answered is checked.
    QObject witness;
    RunInBackground(
        &witness, [] { return true; }, [&laterAnswered](bool) { laterAnswered = true; }, &pool);
    ASSERT_TRUE(waitUntil([&laterAnswered] { return laterAnswered; }));
    EXPECT_FALSE(answered);
}

TEST(Background, FailedWorkRaisesItsErrorWhereTheFutureIsTakenAndAnswersNoContext)
{
    testsupport::ensureCoreApp();
    QThreadPool pool;
    const auto fail = []() -> int { throw std::runtime_error("no tool"); };
    QFuture<int> future = StartInBackground(&pool, fail);
    // The exception thrown by the work is stored and thrown again by result() on this thread.
    EXPECT_THROW(future.result(), std::runtime_error);

    QObject context;
    bool answered = false;
    RunInBackground(
        &context, fail, [&answered](int) { answered = true; }, &pool);
    // waitForDone ends the work, and the two processEvents rounds let any posted answer run before
    // checking that none came.
    pool.waitForDone();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_FALSE(answered);
}

TEST(Background, TaskDroppedBeforeItRanIsCancelled)
{
    testsupport::ensureCoreApp();
    QThreadPool pool;
    pool.setMaxThreadCount(1);
    QSemaphore release;
    QFuture<int> first = StartInBackground(&pool, [&release] {
        release.acquire();
        return 1;
    });
    QFuture<int> second = StartInBackground(&pool, [] { return 2; });
    // The first task is running and blocked, so clear() removes only the still-queued second one,
    // which never runs.
    pool.clear();
    release.release();
    EXPECT_EQ(first.result(), 1);
    second.waitForFinished();
    // The removed task's future reports cancelled, and waitForFinished returns instead of
    // blocking.
    EXPECT_TRUE(second.isCanceled());
}
