#pragma once

#include <cstdint>

#include "engine/atoms/Atoms.h"
#include "engine/core/Connection.h"
#include "engine/core/Object.h"
#include "framework/values/KV_AtomReference.h"
#include "gameflow/economy/KV_Currency.h"
#include "gameflow/missions/KV_MissionAdvanceTrigger.h"

namespace Kelvane::Quests {

// The everyday trigger: each raise of `trigger` reports a fixed increase, and
// the value events report their value (a float or a currency amount cut to a
// whole number). Any of the events may be left unset.
class KV_MissionAdvanceTrigger_Default : public KV_MissionAdvanceTrigger {
  public:
    enum class Mode : int32_t { Int = 0, Float = 1 };

    engine::Ref<engine::VoidEvent> trigger;
    // Which increase a raise of `trigger` reports.
    Mode mode = Mode::Int;
    KV_AtomIntReference intIncreaseAmount{1};
    KV_AtomFloatReference floatIncreaseAmount{1.0f};
    engine::Ref<engine::IntEvent> intTrigger;
    engine::Ref<engine::FloatEvent> floatTrigger;
    engine::Ref<Economy::KV_CurrencyTransactionEvent> currencyTrigger;
    // Which of the two start values a newly registered mission is told.
    Mode startValueMode = Mode::Int;
    KV_AtomIntReference intStartValue;
    KV_AtomIntReference floatStartValue;

    int32_t StartValue() const override;

  protected:
    void OnInit() override;
    void OnDeinit() override;

  private:
    void OnTrigger();
    void OnIntValue(const int32_t& value);
    void OnFloatValue(const float& value);
    void OnCurrencyAmount(const double& amount);

    // What OnInit added, so OnDeinit removes exactly those.
    engine::Connection triggerHeard_;
    engine::Connection intHeard_;
    engine::Connection floatHeard_;
    engine::Connection currencyHeard_;
};

}  // namespace Kelvane::Quests
