#pragma once

#include <cstdint>

#include "engine/math/Vector2.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

// Only screen-space overlay canvases exist: every panel of the game is one,
// drawn over the 3D view.
enum class RenderMode : int32_t { ScreenSpaceOverlay };

// How a root canvas turns screen pixels into canvas units.
enum class ScaleMode : int32_t {
    // One canvas unit is `scaleFactor` pixels on every screen.
    ConstantPixelSize,
    // Layout is authored for `referenceResolution`; the factor follows the
    // screen, matching its width (match 0), its height (1) or a blend.
    ScaleWithScreenSize,
};

// The root of a piece of UI. Its object also needs a RectTransform; a root
// canvas (no canvas above it) covers the whole screen. Disabling it hides
// and unhits everything under it, which is how pop-outs put a panel away.
// Canvases draw and take hits by sortingOrder, higher over lower; a nested
// canvas shares its root's order unless it sets overrideSorting.
class Canvas final : public Behaviour {
  public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int32_t sortingOrder = 0;
    bool overrideSorting = false;

    ScaleMode scaleMode = ScaleMode::ConstantPixelSize;
    float scaleFactor = 1.0f;
    Vector2 referenceResolution{1080.0f, 1920.0f};
    float matchWidthOrHeight = 0.0f;

    // No canvas on any ancestor.
    bool IsRootCanvas() const;
    // Screen pixels per canvas unit for the current screen; a nested canvas
    // uses its root's. Never zero or negative.
    float ScaleFactor() const;
    // The order this canvas's elements sort by.
    int32_t EffectiveSortingOrder() const;
    // Enabled here and on every canvas above (and active in hierarchy).
    bool EffectivelyShown() const;
};

// Fades and locks a whole branch of UI at once. A group's values combine
// with those of enabled groups above it (alpha multiplies, the flags must all
// hold) until a group that sets ignoreParentGroups.
class CanvasGroup final : public Behaviour {
  public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
};

// What the canvas groups on an object and above it allow.
struct GroupState {
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
};
GroupState InheritedGroupState(const GameObject& object);

// The nearest canvas on the object or above it, or nullptr.
Canvas* FindCanvas(const GameObject& object);

}  // namespace engine::ui
