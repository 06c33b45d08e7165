#pragma once

#include <span>

#include "engine/input/Touch.h"
#include "engine/math/Vector2.h"

namespace Kelvane::Utility {

// This frame's touches for gameplay readers, with a way to hide them once one
// reader has used them: after MarkUsed, every reader in the same frame (and
// in later frames while the scaled game time stands still, as at time scale
// 0) sees no touches. The mark is per runtime.
class KV_InputHelper {
  public:
    KV_InputHelper() = delete;

    // The scaled game time of the last MarkUsed; the lowest float before any,
    // so nothing is withheld until the first mark.
    static float LastUsed();

    // This frame's touches, or none when they were marked used at the
    // current scaled game time. A view of the input module's list (valid for
    // this frame), so reading it allocates nothing.
    static std::span<const engine::Touch> GetTouches();
    // True with the first of GetTouches and whether it lies over the UI;
    // false with a zeroed touch and `overUI` false when there is none.
    static bool GetTouch(engine::Touch& touch, bool& overUI);
    // Whether anything of the UI is under the screen position; false while
    // no UI event system is registered.
    static bool IsOverUIObject(const engine::Vector2& position);
    static void MarkUsed();
};

}  // namespace Kelvane::Utility
