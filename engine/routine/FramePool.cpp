#include "engine/routine/FramePool.h"

#include <new>

namespace engine::detail {

#if TOWER_ROUTINE_FRAME_POOL

namespace {

constexpr std::size_t kClassCount = kRoutineFrameMaxPooled / kRoutineFrameGranule;
// Free blocks kept per class and thread; past it a freed frame goes back to
// the heap, so a burst of routines, or frames that keep ending on a thread
// that never starts any, do not pin memory for good.
constexpr std::size_t kMaxFreePerClass = 1024;

struct FreeBlock {
    FreeBlock* next;
};

enum class ListState : unsigned char { Unused, Live, Dead };

// Trivial and constant-initialised, so it is readable at any point of the
// thread's life, also after the drainer below has run.
struct FreeLists {
    FreeBlock* heads[kClassCount];
    std::size_t counts[kClassCount];
    ListState state;
};
constinit thread_local FreeLists lists{};

std::size_t ClassOf(std::size_t size) { return (size - 1) / kRoutineFrameGranule; }
std::size_t ClassBytes(std::size_t cls) { return (cls + 1) * kRoutineFrameGranule; }

// Made the first time a thread allocates a frame; at the thread's end
// returns the kept blocks to the heap and marks the lists dead, so frames
// ending later (thread_local or static objects destroyed after it) bypass
// them.
struct Drainer {
    ~Drainer() {
        lists.state = ListState::Dead;
        for (std::size_t cls = 0; cls < kClassCount; ++cls) {
            while (FreeBlock* block = lists.heads[cls]) {
                lists.heads[cls] = block->next;
                ::operator delete(block, ClassBytes(cls));
            }
            lists.counts[cls] = 0;
        }
    }
};

void Register() {
    thread_local Drainer drainer;
    (void)drainer;
    lists.state = ListState::Live;
}

}  // namespace

void* AllocateRoutineFrame(std::size_t size) {
    if (size == 0 || size > kRoutineFrameMaxPooled) return ::operator new(size);
    const std::size_t cls = ClassOf(size);
    if (lists.state == ListState::Unused) Register();
    if (FreeBlock* block = lists.heads[cls]) {
        lists.heads[cls] = block->next;
        --lists.counts[cls];
        return block;
    }
    return ::operator new(ClassBytes(cls));
}

void FreeRoutineFrame(void* frame, std::size_t size) noexcept {
    if (frame == nullptr) return;
    if (size == 0 || size > kRoutineFrameMaxPooled) {
        ::operator delete(frame, size);
        return;
    }
    const std::size_t cls = ClassOf(size);
    // A thread that never made a frame keeps no lists (it would have nothing
    // to drain them at its end).
    if (lists.state != ListState::Live || lists.counts[cls] >= kMaxFreePerClass) {
        ::operator delete(frame, ClassBytes(cls));
        return;
    }
    auto* block = static_cast<FreeBlock*>(frame);
    block->next = lists.heads[cls];
    lists.heads[cls] = block;
    ++lists.counts[cls];
}

#else

void* AllocateRoutineFrame(std::size_t size) { return ::operator new(size); }

void FreeRoutineFrame(void* frame, std::size_t size) noexcept { ::operator delete(frame, size); }

#endif

}  // namespace engine::detail
