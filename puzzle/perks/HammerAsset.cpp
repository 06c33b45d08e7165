/*
 * Carries a hammer's authored timings and trigger name into its view, and checks the timings.
 */
#include "puzzle/perks/HammerAsset.h"

#include <cmath>

#include "engine/text/NumberFormat.h"
#include "puzzle/perks/HammerInstance.h"

void HammerAsset::FillHammerInstance(HammerInstance& hammer) const {
    hammer.animationDuration = animationDuration;
    hammer.hitTime = hitTime;
    // HammerInstance hashes this name once, in Awake, so a name filled in later does not change
    // the trigger it fires.
    hammer.triggerName = triggerName;
    if (Kelvane::Utility::KV_UtilityAnimations* pop = hammer.popAnimations.Get())
        pop->SetDuration(popDuration);
}

std::string HammerAsset::Problem(const HammerAsset& asset) {
    // The finite test is needed beside the comparison: NaN < 0 is false, so NaN would otherwise
    // pass, as would infinity. Zero is accepted.
    const auto bad = [](float seconds) { return !std::isfinite(seconds) || seconds < 0.0f; };
    if (bad(asset.animationDuration))
        return "animationDuration must be 0 or more seconds, found " +
               engine::ToString(asset.animationDuration);
    if (bad(asset.hitTime))
        return "hitTime must be 0 or more seconds, found " + engine::ToString(asset.hitTime);
    if (bad(asset.popDuration))
        return "popDuration must be 0 or more seconds, found " +
               engine::ToString(asset.popDuration);
    return {};
}
