#pragma once

#include <cstdint>
#include <string>

#include "engine/atoms/Atoms.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "gameflow/rewards/KV_RewardAction.h"

namespace Kelvane::Quests {

// Grants a span of infinite energy: raises the request that the energy store
// hears with the span as (days, hours, minutes).
class KV_RewardAction_SetInfiniteEnergy : public KV_RewardAction {
  public:
    // What the reward's amount counts; Custom ignores it and grants the
    // authored span.
    enum class Mode : int32_t { Days = 0, Hours = 1, Minutes = 2, Custom = 3 };

    engine::Ref<engine::Vector3Event> infiniteEnergyRequest;
    std::string infiniteEnergyIcon;
    Mode mode = Mode::Days;
    // The span of a Custom grant.
    float days = 0.0f;
    float hours = 0.0f;
    float minutes = 0.0f;

    // Raises infiniteEnergyRequest (when set) with Span(amount).
    void Execute(double amount) override;
    std::string Icon() const override { return infiniteEnergyIcon; }
    // The span as the player reads it, between the prefix and the suffix:
    // "3h" for 3 hours; for Custom the parts that are above 0, "1d 30m".
    // Numbers take their plain text in the device culture ("1.5d").
    std::string GetAmountString(double amount) const override;

    // (days, hours, minutes) of the grant: the amount on the mode's axis, or
    // the authored span for Custom.
    engine::Vector3 Span(double amount) const;
};

}  // namespace Kelvane::Quests
