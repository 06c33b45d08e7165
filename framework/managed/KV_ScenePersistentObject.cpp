/*
 * Asks the engine to keep the owning object when scenes change.
 */
#include "framework/managed/KV_ScenePersistentObject.h"

#include "engine/scene/SceneManager.h"

namespace Kelvane::Utility {

void KV_ScenePersistentObject::Awake() { engine::DontDestroyOnLoad(GetGameObject()); }

}  // namespace Kelvane::Utility
