#pragma once

#include <cstdint>

#include "engine/atoms/Atoms.h"
#include "engine/core/Connection.h"
#include "engine/core/Object.h"
#include "framework/values/KV_AtomReference.h"
#include "gameflow/economy/KV_Currency.h"
#include "gameflow/missions/KV_MissionAdvanceTrigger.h"

namespace Kelvane::Quests {

// Reports a fixed increase for each value heard that lies inside a range
// (a level won with at least 3 stars, a purchase of 10 coins or more). Both
// bounds are inclusive and each is used only when its switch holds.
class KV_MissionAdvanceTrigger_ValueRange : public KV_MissionAdvanceTrigger {
  public:
    enum class Mode : int32_t { Int = 0, Float = 1 };

    // Which increase a value inside the range reports.
    Mode mode = Mode::Int;
    KV_AtomIntReference intIncreaseAmount{1};
    KV_AtomFloatReference floatIncreaseAmount{1.0f};
    KV_AtomBoolReference useRangeMin;
    KV_AtomFloatReference rangeMin;
    KV_AtomBoolReference useRangeMax;
    KV_AtomFloatReference rangeMax;
    engine::Ref<engine::IntEvent> genericIntTrigger;
    engine::Ref<engine::FloatEvent> genericFloatTrigger;
    engine::Ref<engine::IntEvent> intTrigger;
    engine::Ref<engine::FloatEvent> floatTrigger;
    // Heard through its float form.
    engine::Ref<Economy::KV_CurrencyTransactionEvent> currencyTrigger;

    float RangeMin() const { return rangeMin.Value(); }
    float RangeMax() const { return rangeMax.Value(); }

    // Reports the increase unless `v` lies outside a bound in use.
    void CheckValue(float v);

  protected:
    void OnInit() override;
    void OnDeinit() override;

  private:
    void OnIntValue(const int32_t& value);
    void OnFloatValue(const float& value);

    engine::Connection genericIntHeard_;
    engine::Connection genericFloatHeard_;
    engine::Connection intHeard_;
    engine::Connection floatHeard_;
    engine::Connection currencyHeard_;
};

}  // namespace Kelvane::Quests
