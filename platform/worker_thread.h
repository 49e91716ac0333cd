#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

// A worker thread that is created suspended, so that its owner can store it before it runs, then
// resumed; its end is learned by polling ExitCode (STILL_ACTIVE while it runs), never by waiting.
// Owned and polled by one thread (the window's thread); the procedure runs on the worker.
class CWorkerThread {
public:
    static constexpr std::uint32_t STILL_ACTIVE = 259;
    using Procedure = std::function<std::uint32_t()>;

    // Null when the system cannot create another thread.
    static std::unique_ptr<CWorkerThread> CreateSuspended(Procedure procedure);

    CWorkerThread(const CWorkerThread&) = delete;
    CWorkerThread& operator=(const CWorkerThread&) = delete;
    // Releases the thread. A thread never resumed ends without running its procedure; a running
    // one is waited for, so owners poll for the end first (or stop the work) before releasing.
    ~CWorkerThread();

    void Resume();
    // The procedure's result once it has returned; STILL_ACTIVE before. Reading a value other
    // than STILL_ACTIVE also makes everything the procedure wrote visible to the reader.
    std::uint32_t ExitCode() const { return exitCode.load(std::memory_order_acquire); }
    bool IsActive() const { return ExitCode() == STILL_ACTIVE; }

private:
    explicit CWorkerThread(Procedure procedure);
    void Run();

    Procedure procedure;
    std::mutex startLock;
    std::condition_variable startSignal;
    bool resumed = false;
    bool cancelled = false;
    std::atomic<std::uint32_t> exitCode{STILL_ACTIVE};
    std::thread thread;
};
