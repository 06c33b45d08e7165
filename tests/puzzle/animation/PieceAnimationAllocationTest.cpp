// Counts heap allocations while piece animations play: once a run has set up
// its buffers, its frames (a parallel transform job per frame for the drop,
// per-brick light-ups for the ring explosion, the scale's steps) allocate
// nothing.
#include <gtest/gtest.h>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Delegate.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "puzzle/animation/PieceAnimation_Drop.h"
#include "puzzle/animation/PieceAnimation_RingExplosion.h"
#include "puzzle/animation/PieceAnimation_Scale.h"
#include "puzzle/board/Tower.h"
#include "puzzle/bricks/BrickInstance.h"
#include "puzzle/pieces/Piece.h"
#include "tests/puzzle/PuzzleTestKit.h"
#include "tests/support/SceneTestKit.h"
#include "tests/support/allocation/AllocationCounter.h"

namespace {

// A brick kind with empty behaviour that counts its light-ups. It keeps a plain integer because a
// list growing inside the hook would itself allocate during the counted frames.
class QuietKind : public BrickType {
  public:
    int lightUps = 0;
    void LightUpAnimation(float, BrickInstance*) override { ++lightUps; }
    BrickInstance* SpawnBrick(BrickRole, const engine::Vector3&, const engine::Quaternion&,
                              engine::Transform*) override {
        return nullptr;
    }
    engine::Material* MaterialForEditor() const override { return nullptr; }
};

}  // namespace

// Runs all three animations side by side on one tower: first 30 frames to let buffers reach their
// size, then 200 frames under the counter. The checks after that guard against a false pass, since
// animations that had stopped early would allocate nothing either.
TEST(PieceAnimationAllocation, PlayingFramesAllocateNothing) {
    constexpr int kColumns = 10;
    testing_support::SceneRuntime rt;
    engine::AssetDatabase& db = engine::AssetDatabase::Current();
    puzzle_test::SetBrickGeometry(kColumns, 1.0f);
    QuietKind& kind = *db.Create<QuietKind>("Kind");
    engine::GameObject& towerObject = rt.MakeObject("Tower");
    Tower& tower = towerObject.AddComponent<Tower>();
    engine::Transform& root = rt.MakeObject("Root", &towerObject.GetTransform()).GetTransform();
    tower.root = &root;
    tower.Grid().Init(6, kColumns, false);

    // Makes a brick under the root at height 20. The cell is used only when inGrid is true, so the
    // falling and growing bricks pass {0, 0} as a filler.
    auto brick = [&](GridCoords cell, bool inGrid) -> BrickInstance& {
        BrickInstance& b = puzzle_test::MakeBrickObject("Brick");
        b.GetTransform().SetParent(&root, false);
        b.GetTransform().SetLocalPosition(engine::Vector3(0.0f, 20.0f, 0.0f));
        if (inGrid)
            tower.Grid().OccupyCell(cell, engine::Ref<BrickType>(&kind),
                                    engine::Ref<BrickInstance>(&b));
        return b;
    };

    // Long runs, so that every one is still playing when counting ends.
    auto& drop = *db.Create<PieceAnimation_Drop>("Drop");
    drop.fallDuration = 50.0f;
    drop.squishDuration = 1.0f;
    drop.squishIntensity = 0.2f;
    drop.ringOrder = RingOrder::Clockwise;
    auto& explosion = *db.Create<PieceAnimation_RingExplosion>("Explosion");
    explosion.duration = 50.0f;
    auto& scale = *db.Create<PieceAnimation_Scale>("Scale");
    scale.duration = 50.0f;
    // A target above 1 lets the last checks tell a growing brick from one left at its normal size.
    scale.targetScale = 3.0f;

    Piece falling(true), ring(true), growing(true);
    // Ten bricks go into each piece. The falling one is folded into two rings of five, so c = 7
    // becomes ring 1, column 2, while the other two pieces fill one whole ring.
    for (int c = 0; c < kColumns; ++c) {
        falling.Add({c / 5, c % 5}, engine::Ref<BrickType>(&kind),
                    engine::Ref<BrickInstance>(&brick({0, 0}, false)));
        ring.Add({0, c}, engine::Ref<BrickType>(&kind),
                 engine::Ref<BrickInstance>(&brick({0, c}, true)));
        growing.Add({0, c}, engine::Ref<BrickType>(&kind),
                    engine::Ref<BrickInstance>(&brick({0, 0}, false)));
    }
    // Target ring 3 puts the two falling rings at 3 and 4, inside the six-ring grid and clear of
    // the exploding ring 0.
    tower.StartCoroutine(drop.PlayAnimation(falling, {3, 0}, true, &tower, {}, {}));
    tower.StartCoroutine(explosion.PlayAnimation(ring, {0, 0}, true, &tower, {}, {}));
    // The scale run gets no tower: it changes sizes and needs no cell poses.
    tower.StartCoroutine(scale.PlayAnimation(growing, GridCoords::zero, false, nullptr, {}, {}));
    rt.StepFrames(30);  // warm up: job states, scheduler slots, lists at size

    // Both baselines are read after the warm-up, so the later comparisons cover the counted frames
    // alone.
    const int lightUpsBefore = kind.lightUps;
    const float heightBefore = falling.InstanceAt(0)->GetTransform().LocalPosition().y;
    {
        // The inner block ends the counter before the remaining checks, whose own work is not part
        // of the measurement.
        testing_support::AllocationCounter counter;
        rt.StepFrames(200);
        EXPECT_EQ(counter.Count(), 0) << "last allocation: " << counter.LastSize() << " bytes";
    }
    // All three were really playing.
    EXPECT_GT(kind.lightUps, lightUpsBefore);
    EXPECT_LT(falling.InstanceAt(0)->GetTransform().LocalPosition().y, heightBefore);
    EXPECT_GT(growing.InstanceAt(0)->GetTransform().LocalScale().x, 1.0f);
    // A run gives its data back when it ends, so one active object per animation means that none
    // has finished.
    EXPECT_EQ(drop.Pool()->ActivesCount(), 1);
    EXPECT_EQ(explosion.Pool()->ActivesCount(), 1);
    EXPECT_EQ(scale.Pool()->ActivesCount(), 1);
}
