/*
 * Reaches a component's game object, and through it the Transform, asserting that the component
 * has been added to one.
 */
#include "engine/scene/Component.h"

#include <cassert>

#include "engine/scene/GameObject.h"

namespace engine {

GameObject& Component::GetGameObject() const {
    assert(gameObject_ != nullptr && "a component has no game object until it is added to one");
    return *gameObject_;
}

Transform& Component::GetTransform() const { return GetGameObject().GetTransform(); }

}  // namespace engine
