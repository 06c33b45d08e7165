#pragma once

// The whole board as the main scene wires it, for the perks: a tap's drop
// runs the level's rules and ends the turn, a perk button's use raises the
// play-rule event that the rule manager hears. The perks' counts and their
// uses currencies are stored in the test runtime's own data folder.
#include <cstdint>
#include <string>

#include "app/scenes/BoardBuilder.h"
#include "app/scenes/BoardTurnWiring.h"
#include "engine/atoms/Atoms.h"
#include "engine/math/Vector2.h"
#include "gameflow/economy/KV_Currency.h"
#include "puzzle/animation/PieceAnimation_RingExplosion.h"
#include "puzzle/perks/Perk.h"
#include "puzzle/rules/GameMode.h"
#include "puzzle/rules/GameplayRuleEvent.h"
#include "puzzle/rules/GameplayRulesManager.h"
#include "puzzle/rules/Rule_DestroyCompleteRing.h"
#include "puzzle/rules/Rule_Gravity.h"
#include "puzzle/rules/Rule_WaitForAdditionalRules.h"
#include "puzzle/rules/special/AddRule_GoldenBrickDestruction.h"
#include "tests/puzzle/BoardFixture.h"

namespace puzzle_test {

// Uses `perk` as its perk button does on a click: a free use first, else one
// unit of its uses currency (with the amount and shortage events), then the
// play-rule event with the perk. False, with nothing raised, when the
// player cannot pay.
inline bool UseLikeThePerkButton(Perk& perk, GameplayRuleEvent& playPerk) {
    if (perk.FreeUses() > 0) {
        perk.SetFreeUses(perk.FreeUses() - 1);
    } else {
        Kelvane::Economy::KV_Currency* owned = perk.Uses();
        if (owned == nullptr || !owned->Pay(1.0, true, true)) return false;
    }
    playPerk.Raise(engine::Ref<GameplayRule>(&perk));
    return true;
}

// A board of `size` whose level runs the classic rules (complete rings
// break, floating groups fall, golden bricks in ring 0 are collected, the
// pass waiting for them). The lose request is counted, the game state is not
// wired: every pass ends with a new turn. Author the level, then StartLevel.
class PerkBoard : public BoardFixture {
  public:
    explicit PerkBoard(BoardSize boardSize) : BoardFixture(boardSize), parts_(Wire()) {}

    // A perk of type P named `name` with a uses currency "<name>Uses" of
    // whole numbers, loaded from the runtime's data folder.
    template <class P>
    P& MakePerk(const std::string& name) {
        P& perk = *db.Create<P>(name);
        Kelvane::Economy::KV_Currency& owned =
            *db.Create<Kelvane::Economy::KV_Currency>(name + "Uses");
        owned.integerValues = true;
        owned.OnLoad();
        perk.uses = &owned;
        return perk;
    }

    // The level starts: the tower is built, the first piece is shown.
    void StartLevel() {
        turns->StartLevel();
        rt.Step();
    }
    // Frames until the turn under way ends (the rule manager's new turn).
    // False when it did not end within ten seconds.
    bool AwaitTurn(int64_t turnsBefore) {
        for (int frame = 0; frame < 600 && turns->TurnsEnded() == turnsBefore; ++frame) rt.Step();
        return turns->TurnsEnded() == turnsBefore + 1;
    }
    // A tap drops the active piece; then its turn plays out.
    bool Drop() {
        const int64_t before = turns->TurnsEnded();
        dropper->DropPiece(engine::Vector2());
        return AwaitTurn(before);
    }
    // The perk's button is clicked; then the perk and its pass play out.
    // False when the use was refused or no new turn came.
    bool Use(Perk& perk) {
        const int64_t before = turns->TurnsEnded();
        return UseLikeThePerkButton(perk, playRule) && AwaitTurn(before);
    }

    // Cells of `ring` that hold a brick.
    int32_t Filled(int32_t ring) const {
        int32_t filled = 0;
        for (int32_t column = 0; column < size.columns; ++column)
            filled += tower->Grid().IsEmptyCell(ring, column) ? 0 : 1;
        return filled;
    }

    engine::VoidEvent& lose = *db.Create<engine::VoidEvent>("LoseRequest");
    PieceAnimation_RingExplosion& explosion =
        *db.Create<PieceAnimation_RingExplosion>("RingExplosion");
    Rule_DestroyCompleteRing& ring = *db.Create<Rule_DestroyCompleteRing>("DestroyCompleteRing");
    Rule_Gravity& gravity = *db.Create<Rule_Gravity>("Gravity");
    AddRule_GoldenBrickDestruction& goldenRule =
        *db.Create<AddRule_GoldenBrickDestruction>("GoldenBricks");
    Rule_WaitForAdditionalRules& waitForGolden =
        *db.Create<Rule_WaitForAdditionalRules>("WaitForGoldenBricks");
    GameMode& mode = *db.Create<GameMode>("Classic");

  private:
    // Before the parts below, which are taken from it once it is built.
    app::WiredBoard parts_;

    app::WiredBoard Wire() {
        explosion.duration = 0.3f;
        explosion.brickDuration = 0.1f;
        explosion.lightUpDuration = 0.1f;
        ring.destroyAnimation = &explosion;
        goldenRule.goldenType = &golden;
        goldenRule.duration = 0.1f;
        goldenRule.playAdditionalRuleEvent = &playAdditionalRule;
        waitForGolden.rulesToAwait = {&goldenRule};
        mode.loopRules = {&ring, &gravity, &goldenRule, &waitForGolden};
        level.gameMode = &mode;
        assets.loseRequest = &lose;
        return BuildBoard(0.0f);
    }

  public:
    InputController* const input = parts_.input.Get();
    Tower* const tower = parts_.tower.Get();
    PieceDropper* const dropper = parts_.dropper.Get();
    GameplayRulesManager* const rules = parts_.rules.Get();
    app::BoardTurnWiring* const turns = parts_.turns.Get();
};

}  // namespace puzzle_test
