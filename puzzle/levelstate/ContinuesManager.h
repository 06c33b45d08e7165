#pragma once

#include <cstdint>

#include "engine/atoms/Atoms.h"
#include "engine/core/Connection.h"
#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"
#include "framework/values/KV_AtomReference.h"

struct SaveData;

// Counts the continues used on the level, so the lose screen offers one
// only while some remain. It starts at the saved count when the saved game
// belongs to the level, else at 0, on every level load; each continue adds
// one. The saved-game writer copies Used into the image.
//
// The scene builder sets the fields; the two events are heard while the
// component is enabled. Main thread only.
class ContinuesManager : public engine::Behaviour {
  public:
    engine::Ref<engine::VoidEvent> onLevelLoaded;
    engine::Ref<engine::VoidEvent> onContinue;
    Kelvane::KV_AtomIntReference maxContinues{3};

    // Level loaded: the saved count, or 0.
    void OnLevelLoaded();
    // One more continue used.
    void OnContinue();
    void Save(SaveData& data) const;

    int32_t Used() const { return used_; }
    int32_t Max() const { return maxContinues.Value(); }
    // max(0, Max - Used), never below 0 whatever the counts.
    int32_t Remaining() const;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    int32_t used_ = 0;
    engine::Connections listening_;
};
