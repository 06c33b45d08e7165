/*
 * Keeps a currency's amount in memory and in the preference store, and tells listeners of each
 * change. Earn, Pay and SetValue follow one path: refuse bad input, normalise, store, then raise
 * the 64-bit lists. Bridges made in OnLoad pass those raises on to the float lists and the event
 * assets, so before OnLoad and after OnUnload only direct subscribers of the 64-bit lists hear
 * anything. KV_CurrencyValue pairs a currency with an amount and delegates to Earn and Pay.
 */
#include "gameflow/economy/KV_Currency.h"

#include <cmath>
#include <limits>
#include <sstream>

#include "engine/storage/Prefs.h"
#include "framework/utility/KV_Preferences.h"
#include "framework/utility/KV_Utility.h"

namespace Kelvane::Economy {

namespace {

constexpr double kMaxDouble = std::numeric_limits<double>::max();

template <class... Parts>
std::string Text(const Parts&... parts) {
    std::ostringstream out;
    (out << ... << parts);
    return out.str();
}

}  // namespace

KV_Currency::KV_Currency(std::string name) : engine::DoubleVariable(std::move(name)) {}

KV_Currency::~KV_Currency() { DisconnectBridges(); }

double KV_Currency::Normalise(double value) const {
    if (value < -kMaxDouble) value = -kMaxDouble;
    if (value > kMaxDouble) value = kMaxDouble;
    // The default rounding mode sends halves to the even neighbour.
    return integerValues ? std::nearbyint(value) : value;
}

// The asset's name is part of the key, so a renamed currency no longer finds its stored amount and
// begins again at startAmount.
void KV_Currency::Store() const { engine::PersistentPrefs::SetDouble(key + Name(), value_); }

// Returns true when the caller must stop. Zero is accepted; with negativeAllowed only NaN is
// refused.
bool KV_Currency::Refused(double amount, const char* what, bool negativeAllowed) const {
    if (amount >= 0.0 || (negativeAllowed && !std::isnan(amount))) return false;
    // Negative amounts and NaN land here (NaN fails every comparison).
    Utility::KV_Utility::Log(Text("Economy: Refused to ", what, " ", amount, " ", Name()),
                             Utility::KV_Preferences::EconomyColor(), Utility::LogType::Warning);
    return true;
}

void KV_Currency::Log(const std::string& message) const {
    if (showLogs)
        Utility::KV_Utility::Log("Economy: " + message, Utility::KV_Preferences::EconomyColor());
}

// The value is stored before any listener runs, so a handler that reads the currency sees the new
// total. Earned listeners get the amount passed in, amount-changed listeners the total.
void KV_Currency::Earn(double amount, bool fireUpdateEvent) {
    if (Refused(amount, "earn")) return;
    value_ = Normalise(value_ + amount);
    Store();
    earnedDouble_.Invoke(amount);
    if (fireUpdateEvent) amountChangedDouble_.Invoke(value_);
    if (showLogs) Log(Text("Earned ", amount, " ", Name(), " (Tot: ", value_, ")"));
}

// A cost equal to the value is payable and leaves 0. When the value falls short, listeners get the
// full cost, not the shortfall: with 30 owned and a cost of 50 they hear 50.
bool KV_Currency::Pay(double cost, bool fireUpdateEvent, bool fireInsufficientEvent) {
    if (Refused(cost, "pay")) return false;
    if (cost > value_) {
        if (fireInsufficientEvent) insufficientDouble_.Invoke(cost);
        if (showLogs) Log(Text("Insufficient ", Name(), " ", value_, "/", cost));
        return false;
    }
    value_ = Normalise(value_ - cost);
    Store();
    spentDouble_.Invoke(cost);
    if (fireUpdateEvent) amountChangedDouble_.Invoke(value_);
    if (showLogs) Log(Text("Spent ", cost, " ", Name(), " (Tot: ", value_, ")"));
    return true;
}

// Raises neither the earned nor the spent list, whichever way the value moves.
void KV_Currency::SetValue(double value, bool fireUpdateEvent) {
    // A NaN would be stored and read back as 0 at the next start.
    if (Refused(value, "set", true)) return;
    value_ = Normalise(value);
    Store();
    if (fireUpdateEvent) amountChangedDouble_.Invoke(value_);
}

int32_t KV_Currency::IntValue() const {
    const double whole = std::trunc(value_);
    // The range is checked before the cast, since converting an out-of-range double to int32_t is
    // undefined. 3e9 gives 2147483647, -2.7 gives -2, and the negated test also sends NaN to the
    // minimum.
    if (!(whole > std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
    if (whole >= std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(whole);
}

void KV_Currency::Update() { amountChangedDouble_.Invoke(value_); }

// Only raises the request; the value stays as it is until something calls Earn, as KV_CurrencyDrop
// does on collection.
void KV_Currency::SpawnDrop(float value, const engine::Vector3& position) {
    KV_DropSpawnDataEvent* event = dropSpawnEvent.Get();
    if (event == nullptr || !dropPool) return;
    const KV_DropSpawnData request{dropPool, position, value};
    event->Raise(request);
}

double KV_Currency::ReadStored() const {
    const std::string valueKey = key + Name();
    if (!engine::PersistentPrefs::HasKey(valueKey)) return startAmount;
    double stored;
    double cap;
    // A missing version reads as 0 and so selects the older format.
    if (engine::PersistentPrefs::GetInt(versionKey + Name(), 0) <= 0) {
        // Written before the format had a version: a 32-bit float, rewritten
        // below as a 64-bit one.
        stored = engine::PersistentPrefs::GetFloat(valueKey, 0.0f);
        cap = std::numeric_limits<float>::max();
        // The old entry is gone from here on and the amount exists only in the return value, so
        // the caller must store it, as OnLoad does at once.
        engine::PersistentPrefs::DeleteKey(valueKey);
    } else {
        stored = engine::PersistentPrefs::GetDouble(valueKey, 0.0);
        cap = kMaxDouble;
    }
    if (std::isnan(stored)) {
        Utility::KV_Utility::Log("KV_Economy: Currency: Resetting NaN value for: " + Name(),
                                 Utility::KV_Preferences::EconomyColor(),
                                 Utility::LogType::Warning);
        return 0.0;
    }
    // SetValue accepts and stores negatives, but such a value comes back as 0 at the next load.
    if (stored < 0.0) {
        Utility::KV_Utility::Log(
            Text("Economy: Resetting negative stored value ", stored, " for: ", Name()),
            Utility::KV_Preferences::EconomyColor(), Utility::LogType::Warning);
        return 0.0;
    }
    return stored > cap ? cap : stored;
}

void KV_Currency::OnLoad() {
    value_ = ReadStored();
    Store();
    // Must go with the 64-bit write above: without the version, the next load would read that
    // entry as a float. Bridges are connected before the first raise so that float lists and event
    // assets hear the loaded value too.
    engine::PersistentPrefs::SetInt(versionKey + Name(), version);
    ConnectBridges();
    amountChangedDouble_.Invoke(value_);
}

void KV_Currency::OnUnload() { DisconnectBridges(); }

void KV_Currency::ConnectBridges() {
    // Makes a repeated load harmless: handlers are not added twice, and the count restarts at 0.
    // Four feeds and up to four event assets fill bridges_ exactly, so another bridge needs a
    // larger array.
    DisconnectBridges();
    auto add = [this](DoubleList& from, engine::Delegate<const double&> handler) {
        from.Add(handler);
        bridges_[bridgeCount_++] = Bridge{&from, std::move(handler)};
    };
    using D = engine::Delegate<const double&>;
    add(amountChangedDouble_, D::Member<&KV_Currency::FeedAmountChanged>(this));
    add(earnedDouble_, D::Member<&KV_Currency::FeedEarned>(this));
    add(spentDouble_, D::Member<&KV_Currency::FeedSpent>(this));
    add(insufficientDouble_, D::Member<&KV_Currency::FeedInsufficient>(this));
    const std::pair<DoubleList*, engine::Ref<KV_CurrencyTransactionEvent>> events[] = {
        {&amountChangedDouble_, onAmountChangedEvent},
        {&earnedDouble_, onEarnedEvent},
        {&spentDouble_, onSpentEvent},
        {&insufficientDouble_, onInsufficientAmountEvent}};
    for (const auto& [from, target] : events)
        if (KV_CurrencyTransactionEvent* event = target.Get())
            add(*from, D::Member<&KV_CurrencyTransactionEvent::RaiseAmount>(event));
}

void KV_Currency::DisconnectBridges() {
    // Each bridge sits on one of this currency's own lists, so removing it never touches the
    // target event asset.
    for (int i = 0; i < bridgeCount_; ++i) {
        bridges_[i].from->Remove(bridges_[i].handler);
        bridges_[i] = Bridge{};
    }
    bridgeCount_ = 0;
}

void KV_CurrencyValue::SetValue(float v) {
    // In the other modes the call is silently ignored.
    if (value.Mode() == AtomReferenceMode::Value || value.Mode() == AtomReferenceMode::Instancer)
        value.SetValue(v);
}

// An amount exactly equal to the value is enough; without a currency nothing is affordable.
bool KV_CurrencyValue::HasAmount() const {
    const KV_Currency* c = Currency();
    return c != nullptr && c->Value() >= static_cast<double>(Value());
}

bool KV_CurrencyValue::PayValue() const {
    KV_Currency* c = Currency();
    return c != nullptr && c->Pay(Value(), true, true);
}

void KV_CurrencyValue::EarnValue() const {
    if (KV_Currency* c = Currency()) c->Earn(static_cast<double>(Value()), true);
}

}  // namespace Kelvane::Economy
