#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "framework/values/KV_AtomReference.h"
#include "gameflow/economy/KV_Currency.h"
#include "puzzle/rules/GameplayRule.h"

// A booster the player fires from a perk button: extra moves, discarding the
// current piece, the hammer, taking back the last piece. A perk is a rule:
// the button pays for a use (a free use first, else one unit of `uses`) and
// raises the play-rule event, on which the rule manager runs the perk alone
// and then a whole pass.
//
// The perk keeps its count of free uses in the persistent preference store
// under "PerkFreeUses_" + its name; "PerkInit_" + name marks that the owned
// uses were granted, "PerkFreeUsesUnlocked_" + name that the button gives a
// free use at every level start. The scene binds SetStartUses and
// UnlockFreeUses; the perk asset is shared, so one count serves every level.
class Perk : public GameplayRule {
  public:
    using GameplayRule::GameplayRule;
    // Pure only to keep the base from being authored on its own; every perk
    // kind derives from it.
    ~Perk() override = 0;

    // The perk's owned uses.
    engine::Ref<Kelvane::Economy::KV_Currency> uses;
    // The owned uses granted once per install.
    Kelvane::KV_AtomIntReference startFreeUses{3};

    Kelvane::Economy::KV_Currency* Uses() const { return uses.Get(); }
    // Free uses available now.
    int32_t FreeUses() const { return freeUses_; }
    // Sets the free uses and stores them at once; the perk button calls it
    // when it spends one, and at a level start when free uses are unlocked.
    void SetFreeUses(int32_t amount);

    // Grants `startFreeUses` owned uses the first time it runs on an install
    // (when `uses` is set), then, every time, reads the stored free uses
    // back. Bound in the scene.
    void SetStartUses();
    // From now on the perk button gives one free use at each level start.
    // Bound in the scene.
    void UnlockFreeUses();
    bool FreeUsesUnlocked() const;

    // A perk is always followed by a whole pass of the rules.
    bool RequiresRuleCycle() const { return true; }

    // Whether the perk can act on the board now; the perk button shows it
    // and the execution checks it again.
    virtual bool IsAvailable();
    // Runs ExecutePerk to its end when the perk is available; otherwise ends
    // at once.
    engine::Routine ExecuteRule(GameplayRulesManager* manager, Tower* tower,
                                PieceDropper* dropper) final;

    // The persistent keys of this perk.
    std::string InitKey() const { return "PerkInit_" + Name(); }
    std::string FreeUsesKey() const { return "PerkFreeUses_" + Name(); }
    std::string FreeUsesUnlockedKey() const { return "PerkFreeUsesUnlocked_" + Name(); }

  protected:
    // The perk's effect on the board; the base ends at once. The tower and
    // the dropper are the manager's and may be none.
    virtual engine::Routine ExecutePerk(GameplayRulesManager* manager, Tower* tower,
                                        PieceDropper* dropper);

  private:
    int32_t freeUses_ = 0;
};
