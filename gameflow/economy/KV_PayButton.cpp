/*
 * Keeps a button's interactable state in step with whether the currency covers the cost, and pays
 * through that currency. While enabled it connects button clicks to TryPay and, when it follows a
 * currency, amount changes to Refresh. SetCost and SetCurrency lead to the same Refresh, so a new
 * price or currency shows at once.
 */
#include "gameflow/economy/KV_PayButton.h"

#include "engine/scene/GameObject.h"

namespace Kelvane::Economy {

engine::ui::Button* KV_PayButton::Button() {
    if (!button) button = GetComponent<engine::ui::Button>();
    return button.Get();
}

double KV_PayButton::Cost() const {
    return useDouble ? costDouble.Value() : static_cast<double>(cost.Value());
}

void KV_PayButton::Awake() { Button(); }

void KV_PayButton::OnEnable() {
    if (engine::ui::Button* b = Button())
        clicking_ = b->onClick.Connect(engine::Delegate<>::Member<&KV_PayButton::TryPay>(this));
    if (FollowsCurrency()) {
        FollowCurrency();
        // The event reports later changes only; this call catches up with what changed while the
        // button was disabled.
        RefreshFromCurrency();
    }
}

void KV_PayButton::OnDisable() {
    clicking_.Reset();
    following_.Reset();
}

void KV_PayButton::FollowCurrency() {
    following_ = currency->AmountChangedEventDouble().Connect(
        engine::Delegate<const double&>::Member<&KV_PayButton::Refresh>(this));
}

void KV_PayButton::RefreshFromCurrency() {
    if (const KV_Currency* c = currency.Get()) Refresh(c->Value());
}

bool KV_PayButton::Pay() {
    // Read once, so the payment and the callbacks use one price even if a handler changes the
    // cost. A missing currency counts as a failed purchase.
    const double price = Cost();
    KV_Currency* c = currency.Get();
    if (c != nullptr && c->Pay(price, sendCurrencyUpdateEvent, sendIsufficientCurrencyEvent)) {
        onBuySuccess.Invoke(static_cast<float>(price));
        return true;
    }
    onBuyFail.Invoke(static_cast<float>(price));
    return false;
}

void KV_PayButton::Refresh(const double& amount) {
    // An amount equal to the cost is enough: 100 covers a cost of 100.
    const bool available = amount >= Cost();
    if (engine::ui::Button* b = Button()) b->interactable = available;
    onCurrencyAvailabilityChange.Invoke(available);
}

template <class Source, class V>
void KV_PayButton::WriteCost(Source& source, V value) {
    // A price never writes through to a shared constant or variable.
    const AtomReferenceMode mode = source.Mode();
    if (mode != AtomReferenceMode::Value && mode != AtomReferenceMode::Instancer) return;
    source.SetValue(value);
    if (FollowsCurrency()) RefreshFromCurrency();
}

void KV_PayButton::SetCost(double value) {
    // Switched before WriteCost, whose refresh reads the price through Cost().
    useDouble = true;
    WriteCost(costDouble, value);
}

void KV_PayButton::SetCost(float value) {
    useDouble = false;
    WriteCost(cost, value);
}

void KV_PayButton::SetCurrency(KV_Currency* value) {
    // The subscription lives exactly while the component is enabled.
    following_.Reset();
    currency = value;
    if (!FollowsCurrency()) return;
    // While disabled the new currency only refreshes the button; OnEnable connects to it later.
    if (IsActiveAndEnabled()) FollowCurrency();
    RefreshFromCurrency();
}

}  // namespace Kelvane::Economy
