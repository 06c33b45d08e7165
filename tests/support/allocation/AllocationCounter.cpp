#include "tests/support/allocation/AllocationCounter.h"

#include <atomic>
#include <cassert>
#include <cstdlib>
#include <new>

namespace testing_support {

namespace {

std::atomic<bool> counterAlive{false};
std::atomic<bool> countingAllThreads{false};
// Constant-initialised, so reading it in operator new runs no TLS set-up.
thread_local bool countingThisThread = false;
std::atomic<long> allocations{0};
std::atomic<std::size_t> lastSize{0};

void Note(std::size_t size) {
    if (!countingThisThread && !countingAllThreads.load(std::memory_order_relaxed)) return;
    allocations.fetch_add(1, std::memory_order_relaxed);
    lastSize.store(size, std::memory_order_relaxed);
}

void* Allocate(std::size_t size) {
    Note(size);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}

void* AllocateOrNull(std::size_t size) noexcept {
    Note(size);
    return std::malloc(size == 0 ? 1 : size);
}

}  // namespace

AllocationCounter::AllocationCounter(Threads threads) : threads_(threads) {
    [[maybe_unused]] const bool wasAlive = counterAlive.exchange(true);
    assert(!wasAlive && "one AllocationCounter at a time");
    allocations.store(0);
    lastSize.store(0);
    if (threads_ == Threads::All)
        countingAllThreads.store(true);
    else
        countingThisThread = true;
}

AllocationCounter::~AllocationCounter() {
    if (threads_ == Threads::All)
        countingAllThreads.store(false);
    else
        countingThisThread = false;
    counterAlive.store(false);
}

long AllocationCounter::Count() const { return allocations.load(); }

std::size_t AllocationCounter::LastSize() const { return lastSize.load(); }

}  // namespace testing_support

// The replacements. Every plain and nothrow form is replaced, deletes
// included, so each pointer goes back to the allocator it came from; the
// over-aligned forms stay the library's on both sides.
void* operator new(std::size_t size) { return testing_support::Allocate(size); }
void* operator new[](std::size_t size) { return testing_support::Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return testing_support::AllocateOrNull(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return testing_support::AllocateOrNull(size);
}
// GCC pairs operator new with operator delete and cannot see that both are
// malloc and free here.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
#pragma GCC diagnostic pop
