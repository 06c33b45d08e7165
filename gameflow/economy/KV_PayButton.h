#pragma once

#include "engine/core/Connection.h"
#include "engine/core/Delegate.h"
#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Selectable.h"
#include "framework/values/KV_AtomReference.h"
#include "gameflow/economy/KV_Currency.h"

namespace Kelvane::Economy {

// Beside a button: a click pays the cost in the currency and reports the
// outcome through onBuySuccess or onBuyFail (with the cost). With
// disableButtonIfInsufficientCurrency the button is interactable only while
// the currency covers the cost, followed through the currency's
// amount-changed event while enabled.
//
// Scene builders set the fields before the object wakes; the button is the
// one on the same object unless set, looked up again when it goes missing.
class KV_PayButton : public engine::Behaviour {
  public:
    engine::Ref<KV_Currency> currency;
    // The cost is costDouble instead of cost.
    bool useDouble = false;
    KV_AtomFloatReference cost;
    KV_AtomDoubleReference costDouble;
    // Passed to the currency's Pay.
    bool sendCurrencyUpdateEvent = true;
    bool sendIsufficientCurrencyEvent = true;
    bool disableButtonIfInsufficientCurrency = false;
    // With whether the currency covers the cost, at each Refresh.
    engine::Callback<bool> onCurrencyAvailabilityChange;
    engine::Callback<float> onBuySuccess;
    engine::Callback<float> onBuyFail;
    engine::Ref<engine::ui::Button> button;

    // Pays the cost; true when paid. Without a currency nothing can be paid:
    // that is a failure.
    bool Pay();
    // Pay, bound to the button's click while enabled.
    void TryPay() { Pay(); }
    // With the currency's amount: interactable exactly when it covers the cost.
    void Refresh(const double& amount);

    // Sets the inline or per-scene cost (a cost read from a shared constant
    // or variable is not written) and switches to that cost's form.
    void SetCost(double value);
    void SetCost(float value);
    void SetCurrency(KV_Currency* value);

    double Cost() const;
    KV_Currency* Currency() const { return currency.Get(); }
    engine::ui::Button* Button();

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    bool FollowsCurrency() const { return disableButtonIfInsufficientCurrency && currency; }
    void FollowCurrency();
    void RefreshFromCurrency();
    template <class Source, class V>
    void WriteCost(Source& source, V value);

    // The button's click, while enabled.
    engine::Connection clicking_;
    // The currency's amount-changed event, while enabled and following it.
    engine::Connection following_;
};

}  // namespace Kelvane::Economy
