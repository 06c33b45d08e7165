#pragma once

// A dense tower of 24 rings by 16 columns whose one rule pass does a bit of
// everything: a complete ring near the bottom goes (a level bomb and an
// explosive brick in it), the tower above it falls as one group while a
// floating group higher up falls too, the explosive brick's chain takes the
// explosive bricks stacked on it, the bomb blows up the ring the fallen tower
// now stands in, and a drill that landed with the fall bores down its
// column. Shared by the pass benchmark and the pass allocation test.
#include <cstdint>

#include "puzzle/animation/PieceAnimation_RingExplosion.h"
#include "puzzle/board/Tower.h"
#include "puzzle/bricks/BrickKindSupport.h"
#include "puzzle/rules/GameMode.h"
#include "puzzle/rules/GameplayRulesManager.h"
#include "puzzle/rules/Rule_DestroyCompleteRing.h"
#include "puzzle/rules/Rule_Gravity.h"
#include "puzzle/rules/Rule_WaitForAdditionalRules.h"
#include "tests/puzzle/SpecialBoardFixture.h"

namespace puzzle_test {

class DenseTower : public SpecialBoard {
  public:
    static constexpr int32_t kColumns = 16;
    static constexpr int32_t kRings = 24;

    DenseTower() : SpecialBoard(BoardSize{kColumns, kRings}, Options{.poolCapacity = 2000}) {
        // Ring 0 stands, with one gap; ring 1 is complete. Rings 2 to 15
        // each miss one cell, so only ring 1 completes. Above a gap of
        // three empty rings floats a small group.
        for (int32_t ring = 0; ring <= 15; ++ring)
            for (int32_t column = 0; column < kColumns; ++column)
                if (ring == 1 || column != (ring * 5) % kColumns) Author(ring, column);
        Author(1, 8, &bomb);
        for (int32_t ring = 1; ring <= 4; ++ring) Author(ring, 4, &explosive);
        Author(12, 10, &drill);
        for (int32_t column = 0; column < 3; ++column) {
            Author(19, column);
            Author(20, column);
        }

        ringAnimation.duration = 0.2f;
        ringAnimation.brickDuration = 0.1f;
        ringAnimation.lightUpDuration = 0.05f;
        ring.destroyAnimation = &ringAnimation;
        wait.rulesToAwait = {&bombRule, &drillRule, &chainRule};
        mode.loopRules = {&ring, &gravity, &wait};
        level.gameMode = &mode;

        manager.levelData = &levelVariable;
        manager.tower = &tower;
        tower.pieceDropAnimation = &fall;
        fall.fallDuration = 0.1f;
        fall.ringDelay = 0.0f;
        fall.squishDuration = 0.05f;
    }

    // Builds the level's tower again and lets its start settle.
    void Reset() {
        tower.Initialize();
        rt.StepFrames(2);
        destroyed.clear();
    }
    // Passes until every pool, routine frame and working list has its
    // working size, then a rebuilt level whose every brick was lit up once.
    // False if a pass never ended.
    bool WarmUp() {
        // Warm-up passes: pools, routine frames and lists reach their size. A
        // burst plays for ten seconds, about three passes, before it goes back
        // to its pool, so the burst pool is full grown after four.
        for (int i = 0; i < 4; ++i) {
            Reset();
            if (Pass() < 0) {
                return false;
            }
        }
        // Rebuilding the level hands the same pooled bricks out again, in other
        // cells: a brick lit up for the first time makes its renderer's own
        // material copy, kept for its later lives. Lighting up every brick once
        // makes those copies here instead of in some later pass.
        Reset();
        for (int32_t column = 0; column < kColumns; ++column) LightUpColumn(&tower, column, 0.0f);
        return true;
    }
    // One pass, to its end; the frames it took, or -1 if it never ended.
    int32_t Pass() {
        manager.ApplyRules();
        int32_t frames = 0;
        while (manager.Applying()) {
            if (++frames > 3000) return -1;
            rt.Step();
        }
        return frames;
    }

    PieceAnimation_RingExplosion& ringAnimation =
        *db.Create<PieceAnimation_RingExplosion>("DenseRingExplosion");
    Rule_DestroyCompleteRing& ring = *db.Create<Rule_DestroyCompleteRing>("DenseRing");
    Rule_Gravity& gravity = *db.Create<Rule_Gravity>("DenseGravity");
    Rule_WaitForAdditionalRules& wait = *db.Create<Rule_WaitForAdditionalRules>("DenseWait");
    GameMode& mode = *db.Create<GameMode>("DenseMode");
};

}  // namespace puzzle_test
