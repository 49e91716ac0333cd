#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/worker_thread.h"

namespace {

bool PollUntilEnded(const CWorkerThread& worker)
{
    for (int i = 0; i < 10000; ++i) {
        if (!worker.IsActive()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

}  // namespace

// What the owner stores between creation and Resume is what the procedure sees: it has not run
// before Resume (had it run, it would read the old value, and the thread-sanitizer build would
// report the unsynchronised write).
TEST(WorkerThread, RunsOnlyAfterResume)
{
    int storedByOwner = 1;
    int seenByWorker = 0;  // written by the worker, read after its end is seen
    auto worker = CWorkerThread::CreateSuspended([&] {
        seenByWorker = storedByOwner;
        return std::uint32_t(0);
    });
    ASSERT_TRUE(worker);
    storedByOwner = 2;
    worker->Resume();
    ASSERT_TRUE(PollUntilEnded(*worker));
    EXPECT_EQ(seenByWorker, 2) << "created suspended: the procedure ran after the owner's store";
}

// Until the procedure returns the exit code reads STILL_ACTIVE; then it is the procedure's.
TEST(WorkerThread, ReportsItsEndByTheProceduresExitCode)
{
    auto worker = CWorkerThread::CreateSuspended([] { return std::uint32_t(7); });
    ASSERT_TRUE(worker);
    EXPECT_EQ(worker->ExitCode(), CWorkerThread::STILL_ACTIVE);
    worker->Resume();
    ASSERT_TRUE(PollUntilEnded(*worker));
    EXPECT_EQ(worker->ExitCode(), 7u);
}

TEST(WorkerThread, ReleasedWithoutResumeNeverRuns)
{
    std::atomic<bool> ran{false};
    {
        auto worker = CWorkerThread::CreateSuspended([&] {
            ran = true;
            return std::uint32_t(0);
        });
    }
    EXPECT_FALSE(ran);
}

TEST(WorkerThread, ExitCodeOfStillActiveIsNotMistakenForRunning)
{
    auto worker = CWorkerThread::CreateSuspended([] { return CWorkerThread::STILL_ACTIVE; });
    worker->Resume();
    EXPECT_TRUE(PollUntilEnded(*worker));
}
