/*
 * Works out a canvas's scale, sorting order and visibility, and a branch's group state, by walking
 * up the parent transforms. Nothing is cached, so each call costs a climb and sees the current
 * fields and hierarchy. The canvas methods step from canvas to canvas through CanvasAbove, while
 * InheritedGroupState visits objects one by one.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/input/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine::ui {

namespace {

// The nearest canvas strictly above `object`.
Canvas* CanvasAbove(const GameObject& object) {
    // Starting at the parent keeps a canvas from finding itself, which would make the recursive
    // callers below never end.
    const Transform* parent = object.GetTransform().Parent();
    return parent == nullptr ? nullptr : FindCanvas(parent->GetGameObject());
}

}  // namespace

Canvas* FindCanvas(const GameObject& object) {
    for (const Transform* t = &object.GetTransform(); t != nullptr; t = t->Parent())
        if (Canvas* canvas = t->GetGameObject().GetComponent<Canvas>()) return canvas;
    return nullptr;
}

bool Canvas::IsRootCanvas() const { return CanvasAbove(GetGameObject()) == nullptr; }

float Canvas::ScaleFactor() const {
    if (const Canvas* above = CanvasAbove(GetGameObject())) return above->ScaleFactor();
    float factor = scaleFactor;
    // A reference side of zero or less skips the division and leaves the plain scaleFactor.
    if (scaleMode == ScaleMode::ScaleWithScreenSize && referenceResolution.x > 0.0f &&
        referenceResolution.y > 0.0f) {
        // Blended in log space, so a screen twice as wide and half as high
        // as the reference scales by 1 at match 0.5.
        const float w = std::log2(static_cast<float>(Screen::Width()) / referenceResolution.x);
        const float h = std::log2(static_cast<float>(Screen::Height()) / referenceResolution.y);
        factor = std::exp2(w + (h - w) * Mathf::Clamp01(matchWidthOrHeight));
    }
    // A zero-sized screen gives an infinite logarithm and so a factor of 0 or NaN; both fail this
    // test and become 1.
    return factor > 0.0f && std::isfinite(factor) ? factor : 1.0f;
}

int32_t Canvas::EffectiveSortingOrder() const {
    // Checked before climbing, so canvases below an overriding one take its order, not the root's.
    if (overrideSorting) return sortingOrder;
    if (const Canvas* above = CanvasAbove(GetGameObject())) return above->EffectiveSortingOrder();
    return sortingOrder;
}

bool Canvas::EffectivelyShown() const {
    for (const Canvas* c = this; c != nullptr; c = CanvasAbove(c->GetGameObject()))
        if (!c->IsActiveAndEnabled()) return false;
    return true;
}

GroupState InheritedGroupState(const GameObject& object) {
    GroupState state;
    for (const Transform* t = &object.GetTransform(); t != nullptr; t = t->Parent()) {
        const CanvasGroup* group = t->GetGameObject().GetComponent<CanvasGroup>();
        // A disabled group is skipped whole, so its ignoreParentGroups doesn't stop the walk
        // either.
        if (group == nullptr || !group->Enabled()) continue;
        state.alpha *= group->alpha;
        state.interactable = state.interactable && group->interactable;
        state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts;
        // Stops only after this group's own values are combined: alpha 0.5 inside 0.5 gives 0.25,
        // but 0.5 if the inner group ignores its parents.
        if (group->ignoreParentGroups) break;
    }
    return state;
}

}  // namespace engine::ui
