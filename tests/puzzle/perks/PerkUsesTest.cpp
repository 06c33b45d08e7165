// What every perk shares: the owned uses granted once per install, the free
// uses kept across runs, the unlocked marker, and a use paid the way the
// perk button pays it (a free use first, else one owned use) before the rule
// manager plays the perk.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Delegate.h"
#include "engine/core/Log.h"
#include "engine/storage/Prefs.h"
#include "gameflow/economy/KV_Currency.h"
#include "puzzle/conditions/LoseCondition_Moves.h"
#include "puzzle/perks/Perk_AddMoves.h"
#include "puzzle/perks/Perk_Discard.h"
#include "tests/puzzle/perks/PerkBoard.h"
#include "tests/support/EventRecorder.h"
#include "tests/support/TempDataDir.h"
#include "tests/support/TestRuntime.h"

namespace {

using Kelvane::Economy::KV_Currency;

// One perk and its uses currency over runs of the app on one data folder.
class PerkStore : public ::testing::Test {
  protected:
    PerkStore() { Restart(); }

    // A new run: the old runtime closes its stores, the assets are made
    // again and the currency loads its stored amount.
    void Restart() {
        runtime_.reset();
        runtime_ = std::make_unique<testing_support::TestRuntime>();
        dir_.UseIn(runtime_->Runtime());
        engine::AssetDatabase& db = engine::AssetDatabase::Current();
        uses_ = db.Create<KV_Currency>("DiscardUses").Get();
        uses_->integerValues = true;
        uses_->OnLoad();
        perk_ = db.Create<Perk_Discard>("Discard").Get();
        perk_->uses = uses_;
    }

    testing_support::TempDataDir dir_;
    std::unique_ptr<testing_support::TestRuntime> runtime_;
    KV_Currency* uses_ = nullptr;
    Perk_Discard* perk_ = nullptr;
};

TEST_F(PerkStore, StartUsesAreGrantedOncePerInstallAndFreeUsesAreReadBackEveryTime) {
    perk_->SetStartUses();
    EXPECT_EQ(uses_->Value(), 3.0);
    EXPECT_EQ(perk_->FreeUses(), 0);
    EXPECT_EQ(engine::PersistentPrefs::GetInt("PerkInit_Discard"), 1);

    // A second call grants nothing; it reads the stored free uses again.
    ASSERT_TRUE(uses_->Pay(1.0));
    engine::PersistentPrefs::SetInt("PerkFreeUses_Discard", 2);
    perk_->SetStartUses();
    EXPECT_EQ(uses_->Value(), 2.0);
    EXPECT_EQ(perk_->FreeUses(), 2);

    // So does the next run: the owned uses are the currency's, the free ones
    // the perk's own.
    perk_->SetFreeUses(1);
    Restart();
    EXPECT_EQ(perk_->FreeUses(), 0) << "nothing is read before SetStartUses";
    perk_->SetStartUses();
    EXPECT_EQ(uses_->Value(), 2.0);
    EXPECT_EQ(perk_->FreeUses(), 1);
    EXPECT_EQ(engine::PersistentPrefs::GetInt("PerkFreeUses_Discard", -1), 1);
}

TEST_F(PerkStore, WithoutAUsesCurrencyNothingIsGrantedNorMarked) {
    perk_->uses = nullptr;
    perk_->SetStartUses();
    EXPECT_FALSE(engine::PersistentPrefs::HasKey("PerkInit_Discard"));
    perk_->uses = uses_;
    perk_->SetStartUses();
    EXPECT_EQ(uses_->Value(), 3.0);
}

TEST_F(PerkStore, UnlockingFreeUsesIsKeptForGood) {
    EXPECT_FALSE(perk_->FreeUsesUnlocked());
    perk_->UnlockFreeUses();
    EXPECT_TRUE(perk_->FreeUsesUnlocked());
    Restart();
    EXPECT_TRUE(perk_->FreeUsesUnlocked());
    // Only the key's presence counts.
    engine::PersistentPrefs::SetString("PerkFreeUsesUnlocked_Discard", "no");
    EXPECT_TRUE(perk_->FreeUsesUnlocked());
}

TEST_F(PerkStore, AStoredNegativeCountIsReadAsNoneAndLeftAsItIs) {
    engine::LogCapture log;
    engine::PersistentPrefs::SetInt("PerkFreeUses_Discard", -4);
    perk_->SetStartUses();
    EXPECT_EQ(perk_->FreeUses(), 0);
    EXPECT_EQ(engine::PersistentPrefs::GetInt("PerkFreeUses_Discard"), -4);
    EXPECT_EQ(log.Count(engine::LogType::Warning,
                        "Perk Discard: the stored free uses -4 are negative; counting none"),
              1);
}

// The button's way of paying, through the rule manager's play-rule event on
// a board: the extra-moves perk shows each use in the move limit.
TEST(PerkUse, AFreeUseGoesFirstThenOneOwnedUseAndAUseThatCannotBePaidIsRefused) {
    puzzle_test::PerkBoard board({8, 10});
    auto& limit = *board.db.Create<LoseCondition_Moves>("OutOfMoves");
    auto& perk = board.MakePerk<Perk_AddMoves>("AddMoves");
    perk.movesLowCondition = &limit;
    limit.SetAmount(20);
    KV_Currency& owned = *perk.Uses();
    owned.SetValue(1.0, true);
    perk.SetFreeUses(1);
    std::vector<double> refused;
    owned.InsufficientAmountEventDouble().Add(engine::Delegate<const double&>::Lambda(
        &board, [&](double cost) { refused.push_back(cost); }));
    testing_support::EventRecorder<engine::Ref<GameplayRule>> played(board.playRule);
    testing_support::EventRecorder<void> passes(board.ruleExecutionStarted);
    board.StartLevel();

    ASSERT_TRUE(board.Use(perk));
    EXPECT_EQ(perk.FreeUses(), 0);
    EXPECT_EQ(engine::PersistentPrefs::GetInt("PerkFreeUses_AddMoves", -1), 0);
    EXPECT_EQ(owned.Value(), 1.0);
    EXPECT_EQ(limit.Amount(), 30);

    ASSERT_TRUE(board.Use(perk));
    EXPECT_EQ(owned.Value(), 0.0);
    EXPECT_EQ(engine::PersistentPrefs::GetDouble("KV_currency_AddMovesUses", -1.0), 0.0);
    EXPECT_EQ(limit.Amount(), 40);

    EXPECT_FALSE(board.Use(perk));
    EXPECT_EQ(refused, std::vector<double>{1.0});
    EXPECT_EQ(owned.Value(), 0.0);
    EXPECT_EQ(limit.Amount(), 40);
    EXPECT_EQ(played.Count(), 2);
    EXPECT_EQ(passes.Count(), 2);
}

}  // namespace
