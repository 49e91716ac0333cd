#pragma once

#include <atomic>

// A single value that one thread writes and another may read at any moment without a lock (the
// search's progress fields, the table entries the panels sample). Relaxed order: a reader sees
// the old or the new value, never a torn one, and the search pays nothing for it on x86.
template <typename T>
class RelaxedAtomic {
public:
    constexpr RelaxedAtomic() : value() {}
    constexpr RelaxedAtomic(T v) : value(v) {}
    RelaxedAtomic(const RelaxedAtomic& other) noexcept : value(other.load()) {}
    RelaxedAtomic& operator=(const RelaxedAtomic& other) noexcept
    {
        store(other.load());
        return *this;
    }
    RelaxedAtomic& operator=(T v)
    {
        store(v);
        return *this;
    }
    operator T() const { return load(); }

    T load() const { return value.load(std::memory_order_relaxed); }
    void store(T v) { value.store(v, std::memory_order_relaxed); }

private:
    std::atomic<T> value;
    static_assert(std::atomic<T>::is_always_lock_free);
};
