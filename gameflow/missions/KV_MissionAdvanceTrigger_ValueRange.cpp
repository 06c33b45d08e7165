/*
 * Passes the values of five event sources through CheckValue and reports an authored increase for
 * those in range; the value heard is not itself reported. The connections made in OnInit last
 * until OnDeinit resets them.
 */
#include "gameflow/missions/KV_MissionAdvanceTrigger_ValueRange.h"

#include "engine/text/Rounding.h"

namespace Kelvane::Quests {

void KV_MissionAdvanceTrigger_ValueRange::CheckValue(float v) {
    // The strict comparisons let the bounds themselves pass: with a minimum of 3 in use, 3 reports
    // and 2.9 returns.
    if (useRangeMin.Value() && v < RangeMin()) return;
    if (useRangeMax.Value() && v > RangeMax()) return;
    OnTriggered(mode == Mode::Float ? engine::TruncateToInt32(floatIncreaseAmount.Value())
                                    : intIncreaseAmount.Value());
}

void KV_MissionAdvanceTrigger_ValueRange::OnInit() {
    using Self = KV_MissionAdvanceTrigger_ValueRange;
    genericIntHeard_ = engine::ConnectIfPresent<&Self::OnIntValue>(genericIntTrigger, this);
    genericFloatHeard_ = engine::ConnectIfPresent<&Self::OnFloatValue>(genericFloatTrigger, this);
    intHeard_ = engine::ConnectIfPresent<&Self::OnIntValue>(intTrigger, this);
    floatHeard_ = engine::ConnectIfPresent<&Self::OnFloatValue>(floatTrigger, this);
    currencyHeard_ = engine::ConnectIfPresent<&Self::OnFloatValue>(currencyTrigger, this);
}

void KV_MissionAdvanceTrigger_ValueRange::OnDeinit() {
    genericIntHeard_.Reset();
    genericFloatHeard_.Reset();
    intHeard_.Reset();
    floatHeard_.Reset();
    currencyHeard_.Reset();
}

void KV_MissionAdvanceTrigger_ValueRange::OnIntValue(const int32_t& value) {
    // Widened so that one check serves all sources; beyond 16777216 a float cannot hold every
    // whole number, so the compared value may be rounded.
    CheckValue(static_cast<float>(value));
}

void KV_MissionAdvanceTrigger_ValueRange::OnFloatValue(const float& value) { CheckValue(value); }

}  // namespace Kelvane::Quests
