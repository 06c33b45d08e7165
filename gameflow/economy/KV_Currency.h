#pragma once

#include <cstdint>
#include <string>

#include "engine/atoms/Atoms.h"
#include "engine/core/Delegate.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Prefab.h"
#include "framework/pools/KV_PoolObject.h"
#include "framework/values/KV_AtomReference.h"
#include "framework/values/KV_SimpleAtomListener.h"
#include "gameflow/economy/KV_DropSpawnData.h"

namespace Kelvane::Economy {

// An event asset of an amount: scenes wire it to a currency's changes. Float
// listeners hear the amount narrowed; `registered` hears the full amount.
class KV_CurrencyTransactionEvent : public engine::FloatEvent {
  public:
    using DoubleHandler = engine::Delegate<const double&>;

    using engine::FloatEvent::FloatEvent;
    using engine::FloatEvent::Raise;
    using engine::FloatEvent::Register;
    using engine::FloatEvent::Unregister;

    void Register(DoubleHandler handler) { registered.Add(std::move(handler)); }
    void Unregister(const DoubleHandler& handler) { registered.Remove(handler); }
    // Float listeners first, then the 64-bit ones.
    void Raise(double value) {
        engine::FloatEvent::Raise(static_cast<float>(value));
        registered.Invoke(value);
    }
    void RaiseAmount(const double& value) { Raise(value); }

    engine::HandlerList<const double&> registered;
};

// Forwards the (narrowed) amount of each raise of its transaction events to
// its onRaise, as the other simple listeners do.
class KV_SimpleCurrencyTransactionListener final
    : public KV_SimpleAtomListener<float, KV_CurrencyTransactionEvent> {};

// One amount the player owns (coins, materials, coupons, lives, energy). The
// value lives in the persistent preference store under key + asset name and
// is written at every change; it is valid from OnLoad on. Every change raises
// its 64-bit list first; the float lists and the transaction event assets
// are fed from those by bridges registered at load, so they run before any
// later subscriber.
class KV_Currency : public engine::DoubleVariable {
  public:
    using FloatList = engine::HandlerList<const float&>;
    using DoubleList = engine::HandlerList<const double&>;

    static constexpr int32_t version = 1;

    explicit KV_Currency(std::string name = {});
    ~KV_Currency() override;

    std::string key = "KV_currency_";
    std::string versionKey = "KV_currency_version_";
    bool showLogs = false;
    float startAmount = 0.0f;
    bool integerValues = false;
    // The currency's sprite, by its name in the content (empty for none):
    // what reward screens and price labels show beside an amount.
    std::string icon;
    // The template of this currency's drops, kept with the asset for the
    // scenes that build its pool; code does not read it.
    engine::Prefab dropTemplate;
    // SpawnDrop's request event (a drop collector hears it) and the pool of
    // this currency's drops.
    engine::Ref<KV_DropSpawnDataEvent> dropSpawnEvent;
    engine::Ref<KV_PoolObject> dropPool;
    engine::Ref<KV_CurrencyTransactionEvent> onAmountChangedEvent;
    engine::Ref<KV_CurrencyTransactionEvent> onEarnedEvent;
    engine::Ref<KV_CurrencyTransactionEvent> onSpentEvent;
    engine::Ref<KV_CurrencyTransactionEvent> onInsufficientAmountEvent;

    // A negative or NaN amount is refused with a log line: a payment never
    // turns into a gain, nor a gain into a payment.
    void Earn(double amount, bool fireUpdateEvent);
    void Earn(int32_t amount) { Earn(static_cast<double>(amount), true); }
    void Earn(float amount) { Earn(static_cast<double>(amount), true); }
    // For editor bindings; a missing asset earns nothing.
    void Earn(const engine::FloatConstant* amount) { EarnAsset(amount); }
    void Earn(const engine::FloatVariable* amount) { EarnAsset(amount); }
    void Earn(const engine::IntConstant* amount) { EarnAsset(amount); }
    void Earn(const engine::IntVariable* amount) { EarnAsset(amount); }
    // False, with nothing changed, when the value cannot cover `cost` or the
    // cost is negative or NaN.
    bool Pay(double cost, bool fireUpdateEvent = true, bool fireInsufficientEvent = true);
    // Any value but NaN (refused with a log line, the value kept).
    void SetValue(double value, bool fireUpdateEvent);

    const double& Value() const override { return value_; }
    void SetValue(const double& value) override { SetValue(value, true); }
    float FloatValue() const { return static_cast<float>(value_); }
    void SetFloatValue(float value) { SetValue(static_cast<double>(value), true); }
    // Truncated toward zero, saturated to the 32-bit range.
    int32_t IntValue() const;
    void SetIntValue(int32_t value) { SetValue(static_cast<double>(value), true); }

    const std::string& Icon() const { return icon; }

    // Raises AmountChangedEventDouble with the value again, for displays.
    void Update();
    // Asks the drop collector for a drop of this currency worth `value` at
    // `position`; nothing without both a drop event and a drop pool.
    void SpawnDrop(float value, const engine::Vector3& position);

    FloatList& AmountChangedEvent() { return amountChanged_; }
    DoubleList& AmountChangedEventDouble() { return amountChangedDouble_; }
    FloatList& EarnedEvent() { return earned_; }
    DoubleList& EarnedEventDouble() { return earnedDouble_; }
    FloatList& SpentEvent() { return spent_; }
    DoubleList& SpentEventDouble() { return spentDouble_; }
    FloatList& InsufficientAmountEvent() { return insufficient_; }
    DoubleList& InsufficientAmountEventDouble() { return insufficientDouble_; }

    void OnLoad() override;
    void OnUnload() override;

  private:
    struct Bridge {
        DoubleList* from = nullptr;
        engine::Delegate<const double&> handler;
    };

    template <class A>
    void EarnAsset(const A* amount) {
        if (amount != nullptr) Earn(amount->Value());
    }
    double Normalise(double value) const;
    void Store() const;
    double ReadStored() const;
    bool Refused(double amount, const char* what, bool negativeAllowed = false) const;
    void Log(const std::string& message) const;
    void ConnectBridges();
    void DisconnectBridges();

    void FeedAmountChanged(const double& v) { Narrow(amountChanged_, v); }
    void FeedEarned(const double& v) { Narrow(earned_, v); }
    void FeedSpent(const double& v) { Narrow(spent_, v); }
    void FeedInsufficient(const double& v) { Narrow(insufficient_, v); }
    static void Narrow(FloatList& list, double value) {
        if (!list.Empty()) list.Invoke(static_cast<float>(value));
    }

    FloatList amountChanged_, earned_, spent_, insufficient_;
    DoubleList amountChangedDouble_, earnedDouble_, spentDouble_, insufficientDouble_;
    Bridge bridges_[8];
    int bridgeCount_ = 0;
};

// A currency and an amount: a price or a prize.
class KV_CurrencyValue {
  public:
    engine::Ref<KV_Currency> currency;
    KV_AtomFloatReference value;

    KV_Currency* Currency() const { return currency.Get(); }
    void SetCurrency(KV_Currency* c) { currency = engine::Ref<KV_Currency>(c); }
    float Value() const { return value.Value(); }
    // A price never writes through to a shared constant or variable.
    void SetValue(float v);
    float IntValue() const { return static_cast<float>(static_cast<int32_t>(Value())); }
    bool HasAmount() const;
    bool PayValue() const;
    void EarnValue() const;
};

}  // namespace Kelvane::Economy
