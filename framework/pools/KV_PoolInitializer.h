#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"
#include "framework/pools/KV_PoolObject.h"

namespace Kelvane {

// Ties pools to a scene: makes the listed pools (with their copies made in
// advance) when its object first comes alive, and destroys all their copies,
// handed out or not, when it is destroyed. Set `pools` in the scene builder.
class KV_PoolInitializer : public engine::Behaviour {
  public:
    std::vector<engine::Ref<KV_PoolObject>> pools;

  protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace Kelvane
