#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Connection.h"
#include "engine/core/Delegate.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Graphic.h"
#include "framework/values/KV_AtomReference.h"
#include "gameflow/economy/KV_Currency.h"

namespace Kelvane::Utility {
class KV_UtilityAnimations;
}

namespace Kelvane::Economy {

// The on-screen wallet of one currency: its amount as text (grouped with
// decimalDigits decimals in the device culture, or in the framework's compact
// form), an optional bar filling toward maxValue on scaled time, and the
// default punch and highlight animations on the currency's changes, spends
// and shortages. It follows the currency only while enabled.
//
// Scene builders set the fields before the object wakes.
class KV_WalletPanel : public engine::Behaviour {
  public:
    engine::Ref<KV_Currency> currency;
    engine::Ref<engine::ui::Text> amountText;
    int32_t decimalDigits = 0;
    bool abbreviateValue = false;

    bool useFillBar = false;
    engine::Ref<engine::ui::Image> fillBar;
    // Fill units per second, scaled time.
    float barFillSpeed = 2.0f;
    KV_AtomFloatReference maxValue;
    bool showMaxValueInText = false;

    bool useDefaultAnimations = true;
    float punchIntensity = 0.2f;
    float punchDuration = 0.3f;
    engine::Ref<Utility::KV_UtilityAnimations> highlightGroup;
    engine::Ref<engine::ui::Image> backgroundHighlight;
    engine::Ref<engine::ui::Image> currencyIconHighlight;
    engine::Color insufficientCurrencyColor{1.0f, 0.0f, 0.0f, 1.0f};
    engine::Color spendCurrencyColor{1.0f, 1.0f, 1.0f, 1.0f};

    engine::Callback<float> onCurrencyAmountChanged;
    engine::Callback<float> onEarnedCurrency;
    engine::Callback<float> onInsufficientCurrency;
    engine::Callback<float> onSpendCurrency;

    // Shows `value`, and moves the bar toward it.
    void SetCurrentMoney(double value);
    // Punches the panel's scale by punchIntensity over punchDuration.
    void Punch();
    void PlayAmountChangedAnimation(const double& amount);
    void PlayEarnedAnimation(const double& amount);
    void PlaySpendCurrencyAnimation(const double& amount);
    void PlayInsufficientCurrencyAnimation(const double& amount);

    // The value shown last.
    double DisplayedAmount() const { return displayedAmount_; }

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    // `value` against maxValue as a fill: 0 to 1 (a NaN reads as 0), so the
    // bar always reaches it.
    float FillOf(double value) const;
    void AppendAmount(std::string& out, double value) const;
    void Highlight(const engine::Color& color);
    engine::Routine FillBarRoutine(float target);

    double displayedAmount_ = 0.0;
    // The currency's four events, while enabled.
    engine::Connections listening_;
};

}  // namespace Kelvane::Economy
