#pragma once

#include "engine/scene/Behaviour.h"

namespace Kelvane::Utility {

// Keeps its object alive across single scene loads, from the moment the
// object is first created in the scene. Only a root object can be kept; on
// a child the scene manager logs and ignores the request.
class KV_ScenePersistentObject : public engine::Behaviour {
  protected:
    void Awake() override;
};

}  // namespace Kelvane::Utility
