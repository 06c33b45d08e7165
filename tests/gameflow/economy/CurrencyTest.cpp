// A currency's value, its events and its stored entry.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetRegistry.h"
#include "engine/storage/Prefs.h"
#include "gameflow/GameflowAssetTypes.h"
#include "gameflow/economy/KV_Currency.h"
#include "tests/support/SceneTestKit.h"
#include "tests/support/TempDataDir.h"
#include "tests/support/TestRuntime.h"

namespace {

using Kelvane::Economy::KV_Currency;
using Kelvane::Economy::KV_CurrencyTransactionEvent;
using Kelvane::Economy::KV_CurrencyValue;
using Kelvane::Economy::KV_SimpleCurrencyTransactionListener;

// Keeps one currency in a runtime whose data folder outlives it, so a test can end a run and look
// at what the next one reads back.
class Currencies : public ::testing::Test {
  protected:
    Currencies() { Restart(); }

    // A new run on the same data folder: the old runtime closes its stores.
    KV_Currency& Restart(bool integerValues = false) {
        // The currency goes before its runtime, and the old runtime before the new one is built,
        // so that the two never have the same folder open together.
        coins_.reset();
        runtime_.reset();
        runtime_ = std::make_unique<testing_support::TestRuntime>();
        // The folder must be chosen before a currency loads, or its entry would be looked up
        // elsewhere.
        dir_.UseIn(runtime_->Runtime());
        coins_ = std::make_unique<KV_Currency>("Coins");
        coins_->integerValues = integerValues;
        return *coins_;
    }
    KV_Currency& Coins() { return *coins_; }
    // Reads the entry past the currency object; -1 stands for a missing one.
    double Stored() { return engine::PersistentPrefs::GetDouble("KV_currency_Coins", -1.0); }

    // Declared first and so destroyed last, after the runtime that keeps its stores in it.
    testing_support::TempDataDir dir_;
    std::unique_ptr<testing_support::TestRuntime> runtime_;
    std::unique_ptr<KV_Currency> coins_;
};

TEST_F(Currencies, FirstStartTakesStartAmountAndWritesBothKeys) {
    Coins().startAmount = 5.0f;
    std::vector<double> changed;
    // Subscribed before OnLoad, because the load itself raises the event that is expected.
    Coins().AmountChangedEventDouble().Add(
        engine::Delegate<const double&>::Lambda(this, [&](double v) { changed.push_back(v); }));
    Coins().OnLoad();
    EXPECT_EQ(Coins().Value(), 5.0);
    EXPECT_EQ(Stored(), 5.0);
    EXPECT_EQ(engine::PersistentPrefs::GetInt("KV_currency_version_Coins"), 1);
    // One event, carrying the new total; writing the start amount must not raise a second one.
    EXPECT_EQ(changed, std::vector<double>{5.0});
}

TEST_F(Currencies, EarnPaySetAreStoredAndSurviveARestart) {
    Coins().OnLoad();
    Coins().Earn(10.5, true);
    EXPECT_TRUE(Coins().Pay(3.0));
    // 0 + 10.5 - 3 = 7.5. The amounts in this test are exact in binary, so they can be compared
    // without a tolerance.
    EXPECT_EQ(Stored(), 7.5);
    Coins().SetValue(42.25, true);
    // Restart builds a new currency object, so 42.25 can only come from the store.
    Restart().OnLoad();
    EXPECT_EQ(Coins().Value(), 42.25);
}

TEST_F(Currencies, PayShortIsRefusedWithItsEventOnlyWhenAsked) {
    Coins().OnLoad();
    Coins().Earn(10.0, true);
    std::vector<double> refused;
    std::vector<float> refusedFloat;
    Coins().InsufficientAmountEventDouble().Add(
        engine::Delegate<const double&>::Lambda(this, [&](double v) { refused.push_back(v); }));
    Coins().InsufficientAmountEvent().Add(
        engine::Delegate<const float&>::Lambda(this, [&](float v) { refusedFloat.push_back(v); }));
    // Short by 0.4. A comparison of whole numbers would see 10 against 10 and let it through.
    EXPECT_FALSE(Coins().Pay(10.4));
    // The last argument switches the event off; the refusal itself stays.
    EXPECT_FALSE(Coins().Pay(11.0, true, false));
    // The event carries the price that was asked, not the missing 0.4, and 11 does not appear.
    EXPECT_EQ(refused, std::vector<double>{10.4});
    EXPECT_EQ(refusedFloat, std::vector<float>{10.4f});
    EXPECT_EQ(Coins().Value(), 10.0);
    // Paying the exact balance is allowed; a price is refused only when it is larger than what is
    // there.
    EXPECT_TRUE(Coins().Pay(10.0));
    EXPECT_EQ(Coins().Value(), 0.0);
}

TEST_F(Currencies, WholeNumberModeRoundsHalvesToEven) {
    KV_Currency& coins = Restart(true);
    coins.OnLoad();
    coins.Earn(2.5, true);
    EXPECT_EQ(coins.Value(), 2.0);
    // Back to zero, so that the next sum is 1.5 itself and not 3.5.
    coins.SetValue(0.0, true);
    coins.Earn(1.5, true);
    EXPECT_EQ(coins.Value(), 2.0);
    coins.SetValue(3.0, true);
    // The result is rounded, not the price: 3 - 0.5 = 2.5 becomes 2. Rounding the price first
    // would turn it into 0 and leave 3.
    EXPECT_TRUE(coins.Pay(0.5));
    EXPECT_EQ(coins.Value(), 2.0);
}

TEST_F(Currencies, IntValueTruncatesTowardZero) {
    Coins().OnLoad();
    Coins().SetValue(7.9, true);
    EXPECT_EQ(Coins().IntValue(), 7);
    Coins().SetValue(-7.9, true);
    // Rounding down would give -8 here; the fraction has to be dropped on both sides of zero.
    EXPECT_EQ(Coins().IntValue(), -7);
    Coins().SetValue(1e12, true);
    // 1e12 does not fit into 32 bits. The value is held at the limit, as a plain cast of such a
    // number is undefined in C++.
    EXPECT_EQ(Coins().IntValue(), std::numeric_limits<int32_t>::max());
}

TEST_F(Currencies, BridgesServeBeforeLaterSubscribersAndOnceAfterReload) {
    KV_CurrencyTransactionEvent asset("CoinsChanged");
    // Set before OnLoad, which connects the currency's own events to the float event and to this
    // asset.
    Coins().onAmountChangedEvent = &asset;
    std::vector<std::string> order;
    asset.Register(
        engine::Delegate<const double&>::Lambda(this, [&](double) { order.push_back("asset"); }));
    Coins().AmountChangedEvent().Add(
        engine::Delegate<const float&>::Lambda(this, [&](float) { order.push_back("float"); }));
    Coins().OnLoad();
    // Unloading has to take the connections down again. If it left them, the second load would add
    // another set, and "float" and "asset" would appear twice below.
    Coins().OnUnload();
    Coins().OnLoad();
    // Drops what the two loads raised, so that the order comes from the one Earn.
    order.clear();
    Coins().AmountChangedEventDouble().Add(
        engine::Delegate<const double&>::Lambda(this, [&](double) { order.push_back("late"); }));
    Coins().Earn(5.0, true);
    // "late" subscribed straight to the double event after loading and so follows both bridges.
    EXPECT_EQ(order, (std::vector<std::string>{"float", "asset", "late"}));
}

TEST_F(Currencies, EarnWithoutUpdateRaisesEarnedOnlyAndStillStores) {
    Coins().OnLoad();
    int changed = 0;
    std::vector<double> earned;
    // Subscribed after OnLoad, so the event of the load is not counted.
    Coins().AmountChangedEventDouble().Add(
        engine::Delegate<const double&>::Lambda(this, [&](double) { ++changed; }));
    Coins().EarnedEventDouble().Add(
        engine::Delegate<const double&>::Lambda(this, [&](double v) { earned.push_back(v); }));
    // The false holds back the changed event alone. The amount is added and stored at once, which
    // lets a caller credit now and refresh the display later.
    Coins().Earn(5.0, false);
    EXPECT_EQ(changed, 0);
    EXPECT_EQ(earned, std::vector<double>{5.0});
    EXPECT_EQ(Stored(), 5.0);
}

TEST_F(Currencies, NegativeOrNaNAmountsAreRefusedAndNaNIsNeverSet) {
    Coins().OnLoad();
    Coins().Earn(10.0, true);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // A NaN needs its own check: every ordering comparison with it is false, so a test for amounts
    // below zero lets it pass. A negative price that was accepted would add to the balance.
    for (double bad : {-3.0, nan}) {
        Coins().Earn(bad, true);
        EXPECT_FALSE(Coins().Pay(bad));
    }
    // Setting may go below zero, but a NaN would be read back as 0 at the next start.
    Coins().SetValue(nan, true);
    EXPECT_EQ(Coins().Value(), 10.0);
    EXPECT_EQ(Stored(), 10.0);
    // Setting is the one way below zero shown here; Earn and Pay refuse negative amounts.
    Coins().SetValue(-2.0, true);
    EXPECT_EQ(Stored(), -2.0);
}

TEST_F(Currencies, DamagedOrLegacyStoredValuesLoadSafely) {
    struct Case {
        double stored;
        double expected;
    };
    // NaN and negative entries load as 0, and infinity becomes the largest finite double, which
    // keeps later sums and comparisons meaningful.
    for (const Case c :
         {Case{std::numeric_limits<double>::quiet_NaN(), 0.0}, Case{-4.0, 0.0},
          Case{std::numeric_limits<double>::infinity(), std::numeric_limits<double>::max()}}) {
        engine::PersistentPrefs::SetDouble("KV_currency_Coins", c.stored);
        engine::PersistentPrefs::SetInt("KV_currency_version_Coins", 1);
        Coins().OnLoad();
        EXPECT_EQ(Coins().Value(), c.expected) << c.stored;
        // Unloads before the next entry is planted, so each case starts from a fresh load on the
        // same object.
        Coins().OnUnload();
    }
    // The older layout: a float entry and no version key. 12.5 is exact in both widths, so the
    // conversion can be compared directly.
    engine::PersistentPrefs::SetFloat("KV_currency_Coins", 12.5f);
    engine::PersistentPrefs::DeleteKey("KV_currency_version_Coins");
    Coins().OnLoad();
    EXPECT_EQ(Coins().Value(), 12.5);
    // Loading rewrites the entry as a double and adds the version key, so the conversion is done
    // once.
    EXPECT_EQ(engine::PersistentPrefs::FormOf("KV_currency_Coins"), engine::PreferenceForm::Double);
    EXPECT_EQ(engine::PersistentPrefs::GetInt("KV_currency_version_Coins"), 1);
}

TEST_F(Currencies, CurrencyValuePricesAndPrizes) {
    Coins().OnLoad();
    KV_CurrencyValue price;
    price.value.value = 4.0f;
    // Without a currency a price counts as not affordable and paying it fails, rather than being
    // free.
    EXPECT_FALSE(price.HasAmount());
    EXPECT_FALSE(price.PayValue());
    price.SetCurrency(&Coins());
    // The same value serves as a prize: it adds 4, the first payment takes those 4, and the second
    // finds nothing left.
    price.EarnValue();
    EXPECT_TRUE(price.HasAmount());
    EXPECT_TRUE(price.PayValue());
    EXPECT_FALSE(price.PayValue());
    EXPECT_EQ(Coins().Value(), 0.0);
}

TEST_F(Currencies, ContentWiresTransactionEventsAndLoadsTheStoredValue) {
    // Stored before the files are loaded, because loading the content already loads the currency's
    // amount.
    engine::PersistentPrefs::SetDouble("KV_currency_Gems", 3.0);
    engine::PersistentPrefs::SetInt("KV_currency_version_Gems", 1);
    engine::AssetRegistry registry;
    Kelvane::LevelManagement::RegisterGameflowAssetTypes(registry);
    ASSERT_TRUE(registry.CheckComplete().empty());
    engine::LoadOptions options;
    // The options only point to the registry, which must therefore live until LoadFiles returns.
    options.types = &registry;
    engine::AssetDatabase database;
    const engine::LoadResult result = database.LoadFiles({{"economy.json", R"([
        {"type": "KV_CurrencyTransactionEvent", "name": "GemsSpent"},
        {"type": "KV_Currency", "name": "Gems", "integerValues": true, "startAmount": 9,
         "onSpentEvent": "GemsSpent"}
    ])"}},
                                                         options);
    ASSERT_TRUE(result.Ok()) << result.errors.front();
    KV_Currency& gems = *database.Find<KV_Currency>("Gems");
    // The stored 3 wins over the startAmount of 9, which is for a first start.
    EXPECT_EQ(gems.Value(), 3.0);
    std::vector<double> spent;
    database.Find<KV_CurrencyTransactionEvent>("GemsSpent")
        ->Register(
            engine::Delegate<const double&>::Lambda(this, [&](double v) { spent.push_back(v); }));
    EXPECT_TRUE(gems.Pay(2.0));
    // The file names the event as text; this shows that the name was resolved to the same asset
    // the database hands out.
    EXPECT_EQ(spent, std::vector<double>{2.0});
}

}  // namespace

TEST(CurrencyTransactionListener, ForwardsEachRaiseNarrowedWhileEnabled) {
    testing_support::SceneRuntime runtime;
    KV_CurrencyTransactionEvent event("Earned");
    auto& listener = runtime.Spawn<KV_SimpleCurrencyTransactionListener>("listener");
    // Switched off before it is given its event, so that the enable further down is what connects
    // it.
    listener.SetEnabled(false);
    listener.eventReferences = {&event};
    std::vector<float> heard;
    listener.onRaise.AddListener([&heard](const float& v) { heard.push_back(v); });

    event.Raise(1.0);
    listener.SetEnabled(true);
    event.Raise(2.5);
    event.Raise(0.1);
    listener.SetEnabled(false);
    event.Raise(4.0);
    // 1.0 and 4.0 were raised while the listener was off and are lost, not delivered later. The
    // double 0.1 arrives as the nearest float, so it is compared with 0.1f.
    EXPECT_EQ(heard, (std::vector<float>{2.5f, 0.1f}));
}
