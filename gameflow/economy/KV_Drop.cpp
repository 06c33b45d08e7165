/*
 * Holds a drop's value and look, and places it in world or screen space. Position and SetPosition
 * choose the space by the same test, so a point read from one can be given to the other.
 */
#include "gameflow/economy/KV_Drop.h"

#include <cstddef>

#include "engine/math/Vector2.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "gameflow/economy/KV_DropAnimation.h"

namespace Kelvane::Economy {

void KV_Drop::SetValue(float v) {
    value_ = v;
    if (!states.empty()) {
        std::size_t shown = 0;
        // The last match wins, so states belong in ascending fromValue order: with 0, 10 and 50, a
        // value of 20 shows index 1. Activation waits until the loop has hidden everything, so an
        // object shared by several states still ends up visible.
        for (std::size_t i = 0; i < states.size(); ++i) {
            if (engine::GameObject* obj = states[i].obj.Get()) obj->SetActive(false);
            if (states[i].fromValue <= v) shown = i;
        }
        if (engine::GameObject* obj = states[shown].obj.Get()) obj->SetActive(true);
    }
    onSetValue.Invoke(v);
}

void KV_Drop::SetSpawnAnimation(KV_DropAnimation* animation) { spawnAnimation = animation; }
void KV_Drop::SetCollectAnimation(KV_DropAnimation* animation) { collectAnimation = animation; }
void KV_Drop::SetDespawnAnimation(KV_DropAnimation* animation) { despawnAnimation = animation; }

// A screen drop without a RectTransform falls back to its world position.
engine::Vector3 KV_Drop::Position() const {
    if (screenObject)
        if (const auto* rect = GetComponent<engine::ui::RectTransform>()) {
            const engine::Vector2 point = rect->ScreenPosition();
            return engine::Vector3(point.x, point.y, 0.0f);
        }
    return GetTransform().Position();
}

void KV_Drop::SetPosition(const engine::Vector3& position) {
    if (screenObject)
        if (auto* rect = GetComponent<engine::ui::RectTransform>()) {
            rect->SetScreenPosition(engine::Vector2(position.x, position.y));
            return;
        }
    GetTransform().SetPosition(position);
}

void KV_Drop::SetUniformScale(float scale) {
    GetTransform().SetLocalScale(engine::Vector3(scale, scale, scale));
}

}  // namespace Kelvane::Economy
