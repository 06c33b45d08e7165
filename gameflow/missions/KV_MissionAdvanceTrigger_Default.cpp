/*
 * Connects up to four event sources to OnTriggered: a plain raise reports an authored increase,
 * while int, float and currency events report their own value. OnInit keeps each connection in a
 * member and OnDeinit resets them, so the events are heard only between the two.
 */
#include "gameflow/missions/KV_MissionAdvanceTrigger_Default.h"

#include "engine/text/Rounding.h"

namespace Kelvane::Quests {

int32_t KV_MissionAdvanceTrigger_Default::StartValue() const {
    // Both start values are int references, the float one included, so neither needs cutting here.
    return startValueMode == Mode::Float ? floatStartValue.Value() : intStartValue.Value();
}

void KV_MissionAdvanceTrigger_Default::OnInit() {
    using Self = KV_MissionAdvanceTrigger_Default;
    triggerHeard_ = engine::ConnectIfPresent<&Self::OnTrigger>(trigger, this);
    intHeard_ = engine::ConnectIfPresent<&Self::OnIntValue>(intTrigger, this);
    floatHeard_ = engine::ConnectIfPresent<&Self::OnFloatValue>(floatTrigger, this);
    if (Economy::KV_CurrencyTransactionEvent* event = currencyTrigger.Get())
        currencyHeard_ = event->registered.Connect(
            Economy::KV_CurrencyTransactionEvent::DoubleHandler::Member<&Self::OnCurrencyAmount>(
                this));
}

void KV_MissionAdvanceTrigger_Default::OnDeinit() {
    triggerHeard_.Reset();
    intHeard_.Reset();
    floatHeard_.Reset();
    currencyHeard_.Reset();
}

void KV_MissionAdvanceTrigger_Default::OnTrigger() {
    // Reports are whole numbers, so a float increase of 2.9 adds 2 and one of 0.5 adds 0.
    OnTriggered(mode == Mode::Float ? engine::TruncateToInt32(floatIncreaseAmount.Value())
                                    : intIncreaseAmount.Value());
}

void KV_MissionAdvanceTrigger_Default::OnIntValue(const int32_t& value) { OnTriggered(value); }

void KV_MissionAdvanceTrigger_Default::OnFloatValue(const float& value) {
    OnTriggered(engine::TruncateToInt32(value));
}

void KV_MissionAdvanceTrigger_Default::OnCurrencyAmount(const double& amount) {
    OnTriggered(engine::TruncateToInt32(amount));
}

}  // namespace Kelvane::Quests
