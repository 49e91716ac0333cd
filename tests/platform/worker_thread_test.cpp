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

TEST(WorkerThread, RunsOnlyAfterResumeAndReportsItsEnd)
{
    std::atomic<bool> ran{false};
    int result = 0;  // written by the worker, read after its end is seen
    auto worker = CWorkerThread::CreateSuspended([&] {
        ran = true;
        result = 42;
        return std::uint32_t(7);
    });
    ASSERT_TRUE(worker);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(ran) << "created suspended";
    EXPECT_EQ(worker->ExitCode(), CWorkerThread::STILL_ACTIVE);
    worker->Resume();
    ASSERT_TRUE(PollUntilEnded(*worker));
    EXPECT_EQ(worker->ExitCode(), 7u);
    EXPECT_EQ(result, 42);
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
