/*
 * Advances the owned animation state by one frame's time per Update.
 */
#include "engine/render/SkeletonPlayer.h"

#include "engine/core/Runtime.h"

namespace engine {

void SkeletonPlayer::Update() {
    state_.Update(unscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime());
}

}  // namespace engine
