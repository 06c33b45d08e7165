#pragma once

#include <vector>

#include "engine/atoms/Atoms.h"
#include "engine/core/Connection.h"
#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "framework/values/KV_AtomReference.h"

namespace Kelvane::Utility {

// Shows its targets only from level `startLevel` on (level indices count
// from 0): checked whenever it is enabled and, while enabled, each time
// `levelLoadedEvent` is raised.
class KV_StartFromLevel : public engine::Behaviour {
  public:
    KV_AtomIntReference startLevel;
    // The current level index. Without it there is no level to compare, and
    // the targets are left as they are.
    engine::Ref<engine::IntVariable> currentLevel;
    // May be missing: then only enabling checks.
    engine::Ref<engine::VoidEvent> levelLoadedEvent;
    std::vector<engine::Ref<engine::GameObject>> targetObjects;

    KV_StartFromLevel() = default;

    // Sets every present target active exactly when the current level index
    // is at least `startLevel`.
    void Check();

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    engine::Connections listening_;
};

}  // namespace Kelvane::Utility
