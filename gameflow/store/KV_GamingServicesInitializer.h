#pragma once

#include "engine/core/Delegate.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Behaviour.h"

// Brings the platform's gaming-services layer up at its first frame, which
// the in-app store needs first, and then calls onComplete (a scene binds the
// in-app store manager's Initialize there). The wait does not hold up the
// frame. When the layer is already starting or up, it does nothing and
// onComplete is not called.
class KV_GamingServicesInitializer : public engine::Behaviour {
  public:
    engine::Callback<> onComplete;

  protected:
    void Start() override;

  private:
    engine::Routine InitializeRoutine();
};
