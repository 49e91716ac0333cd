/*
 * Starts a thread that waits at a gate in Run before doing its work. Resume or the destructor
 * opens the gate by setting a flag under startLock and then signalling. Run publishes the exit
 * code last, for the owner to poll.
 */
#include "platform/worker_thread.h"

#include <system_error>

std::unique_ptr<CWorkerThread> CWorkerThread::CreateSuspended(Procedure procedure)
{
    std::unique_ptr<CWorkerThread> worker(new CWorkerThread(std::move(procedure)));
    try {
        worker->thread = std::thread(&CWorkerThread::Run, worker.get());
    } catch (const std::system_error&) {
        return nullptr;
    }
    return worker;
}

CWorkerThread::CWorkerThread(Procedure work) : procedure(std::move(work)) {}

CWorkerThread::~CWorkerThread()
{
    {
        std::lock_guard<std::mutex> lock(startLock);
        // A resumed worker is not cancelled, even if it has yet to wake.
        if (!resumed) cancelled = true;
    }
    startSignal.notify_one();
    // Run uses the members, so they must outlive it.
    if (thread.joinable()) thread.join();
}

void CWorkerThread::Resume()
{
    {
        std::lock_guard<std::mutex> lock(startLock);
        resumed = true;
    }
    startSignal.notify_one();
}

void CWorkerThread::Run()
{
    {
        std::unique_lock<std::mutex> lock(startLock);
        // The predicate also catches a Resume that came before the wait.
        startSignal.wait(lock, [this] { return resumed || cancelled; });
        if (cancelled) {
            exitCode.store(0, std::memory_order_release);
            return;
        }
    }
    const std::uint32_t code = procedure();
    // A procedure that happens to return STILL_ACTIVE would look as if it never ended.
    exitCode.store(code == STILL_ACTIVE ? 0 : code, std::memory_order_release);
}
