#pragma once

#include <cstddef>

// Routine frames are pooled except under AddressSanitizer, where every frame
// must be a heap block of its own so that a use after the frame's end is
// still reported.
#if defined(__SANITIZE_ADDRESS__)
#define TOWER_ROUTINE_FRAME_POOL 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TOWER_ROUTINE_FRAME_POOL 0
#endif
#endif
#ifndef TOWER_ROUTINE_FRAME_POOL
#define TOWER_ROUTINE_FRAME_POOL 1
#endif

namespace engine::detail {

// Where routine coroutine frames come from. A frame is allocated when the
// routine function is called, before any runtime or scheduler is known, so
// the free lists cannot live in the runtime: each thread keeps its own, by
// size class. Blocks are plain heap blocks of their class's size, so a frame
// may end on another thread than the one that made it (the block joins that
// thread's lists), and a frame that ends after its thread's lists are gone
// (a static holding a routine, destroyed at exit) goes back to the heap.
// Frames above the largest class are not pooled.
inline constexpr bool kRoutineFramesPooled = TOWER_ROUTINE_FRAME_POOL != 0;
inline constexpr std::size_t kRoutineFrameGranule = 64;
inline constexpr std::size_t kRoutineFrameMaxPooled = 4096;

void* AllocateRoutineFrame(std::size_t size);
void FreeRoutineFrame(void* frame, std::size_t size) noexcept;

}  // namespace engine::detail
