#pragma once

#include "engine/render/SkeletonAnimationState.h"
#include "engine/scene/Behaviour.h"

namespace engine {

// A 2D skeleton on a scene object (a UI figure such as the points bar's
// gift): it owns the skeleton's animation state and moves it on by the frame
// time in every Update, on scaled time unless `unscaledTime` is set, so an
// animation that gameplay sets plays out while the object is active. Whoever
// builds the object registers the skeleton's animations on AnimationState().
class SkeletonPlayer : public Behaviour {
  public:
    bool unscaledTime = false;

    SkeletonAnimationState& AnimationState() { return state_; }
    const SkeletonAnimationState& AnimationState() const { return state_; }

  protected:
    void Update() override;

  private:
    SkeletonAnimationState state_;
};

}  // namespace engine
