#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"
#include "framework/managed/KV_ManagedAsset.h"

namespace Kelvane::Utility {

// The one component, kept across scene loads, that drives the managed assets
// assigned to it: OnEnablePlay when it initialises, OnUpdate every frame for
// those with linkToUpdate (unscaled seconds), OnDisablePlay when it is
// destroyed (a scene unload never reaches it, so normally at app exit, when
// the runtime tears its scenes down). The first runner of a runtime is the
// live one; a runner created while one lives destroys its object at once and
// touches no asset. Scene builders set the fields before the object wakes.
class KV_ManagedAssetRunner : public engine::Behaviour {
  public:
    enum class Mode : int32_t {
        // When the object is first created in the scene (Awake).
        WhenCreated = 0,
        // Before its first frame (Start).
        WhenStarted = 1,
    };

    Mode initializationTime = Mode::WhenCreated;
    // Entries may be empty (unset or destroyed); they are skipped.
    std::vector<engine::Ref<KV_ManagedAsset>> objects;

    // The live runner of the current runtime, or nullptr.
    static KV_ManagedAssetRunner* Instance();

    // This runner found a live one when it was created and is going away.
    bool DestroyingMultipleInstance() const { return destroyingMultipleInstance_; }
    // OnEnablePlay has been delivered and OnDisablePlay not yet.
    bool Playing() const { return playing_; }

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void Initialise();

    bool destroyingMultipleInstance_ = false;
    bool playing_ = false;
};

}  // namespace Kelvane::Utility
