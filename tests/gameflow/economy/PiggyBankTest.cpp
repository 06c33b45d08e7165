// The piggy bank: filling level by level, breaking into its currency, and
// what it keeps from one run to the next.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Delegate.h"
#include "engine/core/Log.h"
#include "engine/storage/Prefs.h"
#include "framework/utility/KV_IntListStringReader.h"
#include "gameflow/economy/KV_Currency.h"
#include "gameflow/economy/KV_PiggyBank.h"
#include "tests/support/TempDataDir.h"
#include "tests/support/TestRuntime.h"

namespace {

using engine::PersistentPrefs;
using Kelvane::Economy::KV_Currency;
using Kelvane::Economy::KV_PiggyBank;

// One run of the game on a data folder: the currency "Coins" and a piggy bank
// with the shipped capacities breaking into it. Every AmountChanged and
// Broken is recorded, Broken with the coins held at that moment.
class PiggyRun {
  public:
    explicit PiggyRun(const testing_support::TempDataDir& dir,
                      std::vector<int32_t> capacities = {1000, 1500, 2000}) {
        // The data folder has to be in place before the piggy bank is added at the end, since
        // adding it loads the stored level and amount.
        dir.UseIn(rt.Runtime());
        engine::AssetDatabase& assets = engine::AssetDatabase::Current();
        coins = assets.Create<KV_Currency>("Coins");
        // Built outside the database and added last. Adding triggers the load, which reads the
        // capacities and raises AmountChanged, so capacities, currency and listeners must be set
        // by then.
        auto made = std::make_unique<KV_PiggyBank>("PiggyBank");
        made->capacityLevels = std::move(capacities);
        made->autoAddCurrency = coins;
        made->AmountChanged().Add(engine::Delegate<int32_t>::Lambda(
            this, [this](int32_t amount) { amounts.push_back(amount); }));
        made->Broken().Add(engine::Delegate<int32_t>::Lambda(this, [this](int32_t paid) {
            broken.push_back(paid);
            // Reading the currency inside the listener records the order of events: a bank that
            // raised Broken before paying would leave the old coin value here.
            coinsWhenBroken.push_back(coins->Value());
        }));
        made->onBreak.AddListener([this](int32_t paid) { onBreak.push_back(paid); });
        piggy = assets.Add(std::move(made));
    }
    // Unloads before the members go, so the listeners never outlive the vectors they write to, and
    // a later run in the same test can create its assets anew.
    ~PiggyRun() { engine::AssetDatabase::Current().UnloadAll(); }

    // Declared ahead of the runtime and the assets so that warnings logged while the bank loads,
    // inside the constructor, are captured too.
    engine::LogCapture logs;
    testing_support::TestRuntime rt;
    engine::Ref<KV_Currency> coins;
    engine::Ref<KV_PiggyBank> piggy;
    std::vector<int32_t> amounts;
    std::vector<int32_t> broken;
    std::vector<double> coinsWhenBroken;
    std::vector<int32_t> onBreak;
};

class PiggyBank : public ::testing::Test {
  protected:
    // Held by the fixture and not by a run, so that several runs within one test share the same
    // stored data.
    testing_support::TempDataDir dir;
};

TEST_F(PiggyBank, FillsLevelByLevelAndBreaksIntoItsCurrency) {
    PiggyRun run(dir);
    KV_PiggyBank& piggy = *run.piggy;
    EXPECT_EQ(run.amounts, std::vector<int32_t>{0});  // the load's own raise

    // Level 0 holds 1000: the second 600 fits only in part.
    piggy.Add(600);
    EXPECT_FALSE(piggy.IsFull());
    piggy.Add(600);
    EXPECT_EQ(piggy.Amount(), 1000);
    EXPECT_TRUE(piggy.IsFull());
    EXPECT_EQ(PersistentPrefs::GetInt("piggyamount"), 1000);

    piggy.Break();
    EXPECT_EQ(run.coins->Value(), 1000.0);
    // The currency is paid before Broken is heard, then onBreak.
    EXPECT_EQ(run.coinsWhenBroken, std::vector<double>{1000.0});
    EXPECT_EQ(run.onBreak, std::vector<int32_t>{1000});
    EXPECT_EQ(piggy.Amount(), 0);
    EXPECT_EQ(piggy.Level(), 1);
    EXPECT_EQ(PersistentPrefs::GetInt("piggylevel"), 1);
    // The fallback of -1 tells a stored 0 apart from a key that was never written.
    EXPECT_EQ(PersistentPrefs::GetInt("piggyamount", -1), 0);

    // Level 1 holds 1500, so 100 of these 1600 are dropped. Level 2 then cuts 2500 down to 2000.
    piggy.Add(1600);
    EXPECT_EQ(piggy.Amount(), 1500);
    piggy.Break();
    piggy.Add(2500);
    EXPECT_EQ(piggy.Amount(), 2000);
    // The last level stays the last, and an empty jar still breaks.
    piggy.Break();
    // The break before this one paid the 2000. This one pays 0, yet still raises Broken and
    // AmountChanged, which gives the closing 0 in both lists.
    piggy.Break();
    EXPECT_EQ(piggy.Level(), 2);
    EXPECT_EQ(run.broken, (std::vector<int32_t>{1000, 1500, 2000, 0}));
    EXPECT_EQ(run.coins->Value(), 4500.0);
    // Each entry is the amount after a change, not the amount put in: the second 600 shows as
    // 1000. Every Add and every Break raises the event once, after the load's first 0.
    EXPECT_EQ(run.amounts, (std::vector<int32_t>{0, 600, 1000, 0, 1500, 0, 2000, 0, 0}));
}

// The first run breaks at 700, below the capacity of 1000. The bank need not be full to pay out
// and move up a level.
TEST_F(PiggyBank, AmountAndLevelAreKeptFromOneRunToTheNext) {
    {
        PiggyRun first(dir);
        first.piggy->Add(700);
        first.piggy->Break();
        first.piggy->Add(250);
    }
    PiggyRun second(dir);
    EXPECT_EQ(second.piggy->Level(), 1);
    EXPECT_EQ(second.piggy->Amount(), 250);
    // Loading raises AmountChanged once with the stored 250, without passing through 0 first.
    EXPECT_EQ(second.amounts, std::vector<int32_t>{250});
    EXPECT_EQ(second.coins->Value(), 700.0);
}

TEST_F(PiggyBank, EveryAddFormPutsInTheWholePart) {
    PiggyRun run(dir);
    KV_PiggyBank& piggy = *run.piggy;
    engine::IntVariable intVariable("Won");
    intVariable.SetValue(5);
    engine::IntConstant intConstant("Bonus", 7);
    engine::FloatVariable floatVariable("WonFloat");
    floatVariable.SetValue(2.9f);
    engine::FloatConstant floatConstant("BonusFloat", 3.5f);

    piggy.Add(12.9f);
    EXPECT_EQ(piggy.Amount(), 12);
    piggy.Add(&intVariable);
    piggy.Add(&intConstant);
    piggy.Add(&floatVariable);
    piggy.Add(&floatConstant);
    // 12 + 5 + 7 + 2 + 3 = 29. Each float loses its fraction on its own: 2.9 and 3.5 add 5, where
    // their sum of 6.4 would have added 6.
    EXPECT_EQ(piggy.Amount(), 29);
    // Negative amounts take the jar down, below zero too.
    piggy.Add(-40.7f);
    EXPECT_EQ(piggy.Amount(), -11);
    // A missing asset adds nothing and tells nobody.
    const std::size_t heard = run.amounts.size();
    // The cast picks the overload, as a bare nullptr would fit several of the pointer forms.
    piggy.Add(static_cast<const engine::IntVariable*>(nullptr));
    piggy.Add(static_cast<const engine::FloatConstant*>(nullptr));
    EXPECT_EQ(piggy.Amount(), -11);
    EXPECT_EQ(run.amounts.size(), heard);
}

TEST_F(PiggyBank, HugeAmountsSaturateInsteadOfWrappingRound) {
    // The capacity is the largest int32_t, so the second Add needs 4,000,000,000 while the type
    // ends at 2,147,483,647. A sum wrapped to 32 bits would come out as -294,967,296.
    PiggyRun run(dir, {std::numeric_limits<int32_t>::max()});
    run.piggy->Add(2'000'000'000);
    run.piggy->Add(2'000'000'000);
    EXPECT_EQ(run.piggy->Amount(), std::numeric_limits<int32_t>::max());
    EXPECT_TRUE(run.piggy->IsFull());
    // Infinity has no integer value, and converting it directly is undefined in C++, so the amount
    // has to be limited before the conversion.
    run.piggy->Add(std::numeric_limits<float>::infinity());
    EXPECT_EQ(run.piggy->Amount(), std::numeric_limits<int32_t>::max());
}

TEST_F(PiggyBank, NewCapacityLevelsLeaveAmountAndLevelAlone) {
    {
        // Writes the stored values through a runtime of its own, which ends with this block. The
        // run below then loads them as if left by an earlier session.
        testing_support::TestRuntime rt;
        dir.UseIn(rt.Runtime());
        PersistentPrefs::SetInt("piggylevel", 2);
        PersistentPrefs::SetInt("piggyamount", 1200);
    }
    PiggyRun run(dir);
    KV_PiggyBank& piggy = *run.piggy;
    EXPECT_EQ(piggy.Capacity(), 2000);
    EXPECT_FALSE(piggy.IsFull());

    piggy.SetCapacityLevels(std::string_view("500,800"));
    EXPECT_EQ(piggy.LevelsLength(), 2);
    // Level 2 now reads as the last level.
    EXPECT_EQ(piggy.Level(), 2);
    EXPECT_EQ(piggy.Capacity(), 800);
    // The savings above the lowered capacity stay; nothing more fits.
    EXPECT_TRUE(piggy.IsFull());
    // Add must not pull the amount down to the capacity: at 1200 of 800 the 10 is dropped and the
    // 1200 stay.
    piggy.Add(10);
    EXPECT_EQ(piggy.Amount(), 1200);
    piggy.Add(-300);
    EXPECT_EQ(piggy.Amount(), 900);
    // 900 - 200 = 700 is below the capacity again, so adding works as usual: 700 + 150 = 850 is
    // cut to 800.
    piggy.Add(-200);
    piggy.Add(150);
    EXPECT_EQ(piggy.Amount(), 800);

    piggy.SetCapacityLevels(std::vector<int32_t>{300});
    EXPECT_EQ(piggy.Capacity(), 300);
    Kelvane::Utility::IntList list("Remote");
    list.list = {100, 200, 300, 400};
    piggy.SetCapacityLevels(&list);
    // The level is still 2 after the one-entry list, so index 2 of the new list gives 300. That
    // equals the capacity before, so the length below is what proves the list was taken.
    EXPECT_EQ(piggy.Capacity(), 300);
    EXPECT_EQ(piggy.LevelsLength(), 4);
}

TEST_F(PiggyBank, CapacityLevelsWithoutALevelAreRefused) {
    PiggyRun run(dir);
    KV_PiggyBank& piggy = *run.piggy;
    // None of these texts yields a number. With the empty vector below that makes four refusals,
    // each logging one warning and leaving the shipped levels in place.
    for (const char* text : {"", "none", ",,"}) piggy.SetCapacityLevels(std::string_view(text));
    piggy.SetCapacityLevels(std::vector<int32_t>{});
    EXPECT_EQ(piggy.capacityLevels, (std::vector<int32_t>{1000, 1500, 2000}));
    EXPECT_EQ(run.logs.CountContaining(engine::LogType::Warning, "without a level"), 4);
}

TEST_F(PiggyBank, DamagedStoredLevelAndEmptyCapacitiesLoadSafely) {
    {
        testing_support::TestRuntime rt;
        dir.UseIn(rt.Runtime());
        PersistentPrefs::SetInt("piggylevel", -3);
        PersistentPrefs::SetInt("piggyamount", 40);
    }
    // Two faults in one load: a negative stored level, read as 0, and an empty capacity list,
    // replaced by a single level of 0. The stored 40 survive and count as full, being above that
    // capacity.
    PiggyRun run(dir, {});
    EXPECT_EQ(run.piggy->Level(), 0);
    EXPECT_EQ(run.piggy->capacityLevels, std::vector<int32_t>{0});
    EXPECT_EQ(run.piggy->Amount(), 40);
    EXPECT_TRUE(run.piggy->IsFull());
    EXPECT_EQ(run.logs.Messages(engine::LogType::Warning).size(), 2u);
    // The stored level is left for what reads it next.
    EXPECT_EQ(PersistentPrefs::GetInt("piggylevel"), -3);
}

}  // namespace
