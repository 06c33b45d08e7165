// The special brick kinds on a real board: what they spawn as, what their
// hooks hand to their rules, how they draw their preview and their bursts,
// and how explosive bricks link up with their neighbours.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/routine/RoutineHandle.h"
#include "puzzle/bricks/BrickExplosionFX.h"
#include "puzzle/mesh/BrickMeshGenerator.h"
#include "puzzle/mesh/BrickMeshPack.h"
#include "tests/puzzle/SpecialBoardFixture.h"

namespace {

using puzzle_test::SpecialBoard;
using puzzle_test::StripValue;

// Each test builds its own board, and bricks enter it in three ways: authored cells that
// Initialize builds, drops that land on the tower, and Spawn, which makes a brick straight from
// its kind without giving it a cell. The tests then read back what the hooks left behind: entries
// in the rules' lists, floats on the brick's renderer, or active bursts in the pool. Authoring
// comes before Initialize, and strip values settle only after the runtime has stepped enough
// frames.
constexpr int kColumns = 16;
constexpr int kRings = 8;

// Both the bomb's light-up and the column preview write this one property, so a single reader
// serves both.
const int32_t kHighlight = engine::Shader::PropertyToID("_Change_Color_Slider");

float Highlight(BrickInstance& brick) { return puzzle_test::OwnFloat(brick, kHighlight); }

// The special board of 16 columns and 8 rings, with the rules' play
// requests cut off: what the kinds hand over stays in the rules' lists.
class Kinds : public SpecialBoard {
  public:
    Kinds() : SpecialBoard({kColumns, kRings}) {
        // The element type is spelled out because the addresses are of different rule types, from
        // which no common list type could be deduced.
        for (AdditionalRule* rule : std::initializer_list<AdditionalRule*>{
                 &bombRule, &drillRule, &chainRule, &goldenRule, &pressRule})
            rule->playAdditionalRuleEvent = nullptr;
    }

    // The brick hangs under the tower but occupies no grid cell, so BrickAt does not find it. The
    // check is an EXPECT because ASSERT can only be used in functions that return void.
    BrickInstance& Spawn(BrickType& kind) {
        BrickInstance* brick = kind.SpawnBrick(BrickRole::Drop, engine::Vector3(0, 3, 0),
                                               engine::Quaternion::identity, &tower.GetTransform());
        EXPECT_NE(brick, nullptr) << kind.Name();
        return *brick;
    }

    // A brick of `kind` whose object's last life ended with `hits`.
    BrickInstance& Respawn(BrickType& kind, int32_t hits) {
        // The hits are set before the recycle so that the second spawn shows whether the kind
        // resets them: a bomb comes back with 0, a press keeps its 2. This only means something if
        // both lives use the same object, hence the address check.
        BrickInstance& first = Spawn(kind);
        first.SetHits(hits);
        first.Recycle();
        BrickInstance& again = Spawn(kind);
        EXPECT_EQ(&again, &first) << "the pool hands the object out again";
        return again;
    }

    // Takes ring first, then column, like GridCoords. The cast fails for a cell that is empty or
    // holds another sort of brick.
    ExplosiveBrickInstance& ExplosiveAt(int32_t ring, int32_t column) {
        auto* brick = dynamic_cast<ExplosiveBrickInstance*>(BrickAt(ring, column));
        EXPECT_NE(brick, nullptr) << ring << "," << column;
        return *brick;
    }
};

// Spawning -------------------------------------------------------------------------

TEST(SpecialBrickKinds, AnswerTheBoardsQuestionsByKind) {
    Kinds board;
    struct Case {
        const char* name;
        BrickType* kind;
        // False for the drill and the press, which light up their landing column in OnPreviewFade
        // instead.
        bool defaultPreview;
        engine::Material* editorMaterial;
    };
    const Case cases[] = {
        {"Bomb", &board.bomb, true, &board.bombMaterial},
        {"Drill", &board.drill, false, &board.drillMaterial},
        {"Explosive", &board.explosive, true, &board.explosiveMaterial},
        {"Press", &board.press, false, &board.anvilMaterial},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(c.kind->CountsAsObjectiveBrick());
        EXPECT_TRUE(c.kind->CanBeDestroyed());
        EXPECT_EQ(c.kind->ShowDefaultPreview(), c.defaultPreview);
        EXPECT_EQ(c.kind->MaterialForEditor(), c.editorMaterial);
    }
}

TEST(SpecialBrickKinds, BombSpawnsWithThePackMeshItsMaterialAndNoHits) {
    Kinds board;
    auto& pack = *board.db.Create<BrickMeshPack>("BombMeshes");
    // The vector owns the meshes while the pack is handed bare pointers, so it has to outlive the
    // spawns below.
    std::vector<std::unique_ptr<engine::Mesh>> meshes;
    for (int i = 0; i < BrickMeshPack::kMeshCount; ++i) {
        // Names carry the index plus 6, so index 0 is "pack6" and index 10 is "pack16", the mesh
        // expected on this board of 16 columns.
        meshes.push_back(std::make_unique<engine::Mesh>("pack" + std::to_string(i + 6)));
        pack.meshes[static_cast<std::size_t>(i)] = meshes.back().get();
    }
    board.bomb.meshPack = &pack;

    // The earlier life ends with the hit that marks a landed bomb. Were it to survive, a fresh
    // bomb would already swell in LightUpAnimation.
    BrickInstance& bomb = board.Respawn(board.bomb, 1);
    EXPECT_EQ(bomb.Hits(), 0);
    EXPECT_EQ(bomb.meshFilter->SharedMesh()->Name(), "pack16");
    ASSERT_EQ(bomb.meshRenderer->SharedMaterials().size(), 1u);
    EXPECT_EQ(bomb.meshRenderer->SharedMaterial().Get(), &board.bombMaterial);
    EXPECT_EQ(bomb.GetTransform().LocalScale(), engine::Vector3::one);
}

TEST(SpecialBrickKinds, DrillSpawnsWithItsBodyOnTheSegmentAndItsOwnMaterial) {
    Kinds board;
    BrickInstance& spawned = board.Spawn(board.drill);
    auto* drill = dynamic_cast<DrillBrickInstance*>(&spawned);
    ASSERT_NE(drill, nullptr);
    // The offset sits on the child, one brick height up and the segment's distance out along z,
    // while the root keeps its own place. Turning the root about its y axis therefore carries the
    // body round the ring.
    const engine::Transform& body = *drill->body;
    EXPECT_EQ(body.LocalPosition(), engine::Vector3(0.0f, BrickMeshGenerator::BrickHeight(),
                                                    BrickMeshGenerator::DistanceFromCenter()));
    EXPECT_EQ(body.LocalRotation(), engine::Quaternion::identity);
    EXPECT_EQ(drill->GetTransform().LocalScale(), engine::Vector3::one);
    EXPECT_EQ(drill->meshFilter->SharedMesh().Get(), nullptr) << "the template's mesh is kept";
    // The slot holds a copy made for this brick, shown by its address and by the name's suffix, so
    // values written to it leave the shared drill material alone.
    ASSERT_TRUE(drill->meshRenderer->IsOwnMaterial(0));
    EXPECT_NE(drill->meshRenderer->SharedMaterial().Get(), &board.drillMaterial);
    EXPECT_EQ(drill->meshRenderer->SharedMaterial()->Name(), "DrillMaterial (Instance)");
}

TEST(SpecialBrickKinds, DrillBodyScaleFollowsTheColumnCount) {
    Kinds board;
    const float s6 = SpecialBoard::kDrillScale6;
    const float s20 = SpecialBoard::kDrillScale20;
    struct Case {
        int columns;
        float scale;
    };
    // Linear between 6 and 20 columns and held at the ends: 13 columns is (13 - 6) / 14 = 0.5 of
    // the way, hence the mean, while 4 and 24 give the same as 6 and 20.
    const Case cases[] = {
        {4, s6}, {6, s6}, {13, (s6 + s20) / 2.0f}, {20, s20}, {24, s20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.columns);
        // Set before the spawn, since the body is scaled for the column count in force when the
        // drill spawns.
        puzzle_test::SetBrickGeometry(c.columns, SpecialBoard::kBrickHeight);
        auto& drill = dynamic_cast<DrillBrickInstance&>(board.Spawn(board.drill));
        const engine::Vector3 scale = drill.body->LocalScale();
        EXPECT_NEAR(scale.x, c.scale, 1e-6f);
        EXPECT_EQ(scale.x, scale.y);
        EXPECT_EQ(scale.x, scale.z);
    }
}

TEST(SpecialBrickKinds, ExplosiveSpawnsUnlinkedWithTheSideValueOfTheTower) {
    Kinds board;
    auto& first = dynamic_cast<ExplosiveBrickInstance&>(board.Spawn(board.explosive));
    // Four over the column count: 4 / 16.
    EXPECT_FLOAT_EQ(first.SideConnectionValue(), 0.25f);
    // Dirties the object first: two connections are lit and run to their end, so the next life has
    // flags and strip values to clear.
    first.SetUpConnection(true);
    first.SetLeftConnection(true);
    board.rt.StepFrames(20);
    ASSERT_EQ(StripValue(first, ExplosiveBrickInstance::upId), 1.0f);
    first.Recycle();

    // With 10 columns the side value has to be worked out anew at the spawn, 4 / 10 = 0.4; a value
    // kept from the first life would still read 0.25.
    puzzle_test::SetBrickGeometry(10, SpecialBoard::kBrickHeight);
    auto& again = dynamic_cast<ExplosiveBrickInstance&>(board.Spawn(board.explosive));
    // On a different object the zeros below would say nothing about the reset.
    ASSERT_EQ(&again, &first);
    EXPECT_FLOAT_EQ(again.SideConnectionValue(), 0.4f);
    EXPECT_FALSE(again.left || again.right || again.up || again.down);
    for (const int32_t id : {ExplosiveBrickInstance::ledId, ExplosiveBrickInstance::leftId,
                             ExplosiveBrickInstance::rightId, ExplosiveBrickInstance::upId,
                             ExplosiveBrickInstance::downId})
        EXPECT_EQ(StripValue(again, id), 0.0f) << engine::Shader::PropertyName(id);
    // Unlike the drill, the slot still holds the shared material itself and not a copy.
    EXPECT_EQ(again.meshRenderer->SharedMaterial().Get(), &board.explosiveMaterial);
    EXPECT_EQ(again.meshFilter->SharedMesh(), board.brickMesh.BrickMesh());
}

TEST(SpecialBrickKinds, PressSpawnsAsAnAnvilWithItsTwoMaterialsKeepingItsHits) {
    Kinds board;
    board.tower.Initialize();  // generates the brick and anvil meshes
    ASSERT_TRUE(board.brickMesh.AnvilMesh());
    // Hits survive the pool here, the opposite of the bomb.
    BrickInstance& press = board.Respawn(board.press, 2);
    EXPECT_EQ(press.Hits(), 2);
    EXPECT_EQ(press.meshFilter->SharedMesh(), board.brickMesh.AnvilMesh());
    // The order of the slots matters as much as their contents: the anvil first, its joint second.
    const auto& slots = press.meshRenderer->SharedMaterials();
    ASSERT_EQ(slots.size(), 2u);
    EXPECT_EQ(slots[0].Get(), &board.anvilMaterial);
    EXPECT_EQ(slots[1].Get(), &board.anvilJointMaterial);
}

// What the hooks hand over -----------------------------------------------------------------

TEST(BombBrick, LandingMarksTheBombAndQueuesItsExplosionOnlyOnce) {
    Kinds board;
    // One brick on the floor of the column makes the bomb come to rest in ring 1.
    board.Author(0, 2);
    board.tower.Initialize();
    board.DropInto(2, board.bomb);
    ASSERT_EQ(board.KindAt(1, 2), &board.bomb);
    BrickInstance* dropped = board.BrickAt(1, 2);
    // The single hit is the landed mark, which LightUpAnimation also goes by.
    EXPECT_EQ(dropped->Hits(), 1);
    ASSERT_EQ(board.bombRule.bombs.size(), 1u);
    EXPECT_EQ(board.bombRule.bombs[0].coords, GridCoords(1, 2));
    EXPECT_EQ(board.bombRule.bombs[0].brick.Get(), dropped);
    // Still waiting, because the fixture has cut the request that would ask for the rule to be
    // played.
    EXPECT_FALSE(board.bombRule.bombs[0].playing);

    // Destruction queues a bomb too when it has not landed, so without the mark this call would
    // add a second entry for the same brick.
    board.tower.DestroyBrick(GridCoords(1, 2), true, true);
    EXPECT_EQ(board.bombRule.bombs.size(), 1u) << "a landed bomb is queued already";
}

TEST(BombBrick, ALevelBombDestroyedBeforeItEverLandedQueuesItsExplosion) {
    Kinds board;
    board.Author(3, 5, &board.bomb);
    board.tower.Initialize();
    // Being built into the level is not a landing, so the mark is still missing and the
    // destruction below has to do the queueing.
    ASSERT_EQ(board.BrickAt(3, 5)->Hits(), 0);
    EXPECT_TRUE(board.bombRule.bombs.empty()) << "building the board queues nothing";
    board.tower.DestroyBrick(GridCoords(3, 5), true, true);
    ASSERT_EQ(board.bombRule.bombs.size(), 1u);
    EXPECT_EQ(board.bombRule.bombs[0].coords, GridCoords(3, 5));
}

TEST(BombBrick, LightUpSwellsOnlyALandedBombAndAlwaysHighlights) {
    Kinds board;
    struct Case {
        int32_t hits;
        float t;
        float scale;
        float highlight;
    };
    // With t held in 0 to 1, a landed bomb scales to 1 + t / 2: 0.5 gives 1.25, 1.7 counts as 1
    // and gives 1.5, -0.2 counts as 0 and gives 1. The highlight is the held t itself, with or
    // without a hit.
    const Case cases[] = {
        {1, 0.5f, 1.25f, 0.5f}, {1, 1.7f, 1.5f, 1.0f}, {1, -0.2f, 1.0f, 0.0f},
        {0, 0.5f, 1.0f, 0.5f},  {0, 1.0f, 1.0f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.hits) + " hits, t " + std::to_string(c.t));
        BrickInstance& bomb = board.Spawn(board.bomb);
        bomb.SetHits(c.hits);
        board.bomb.LightUpAnimation(c.t, &bomb);
        EXPECT_EQ(bomb.GetTransform().LocalScale(), engine::Vector3::one * c.scale);
        EXPECT_EQ(Highlight(bomb), c.highlight);
        bomb.Recycle();
    }
}

TEST(BombBrick, ExplosionIsAnUntintedBurstAtTheSegmentCentreThenItsCallback) {
    Kinds board;
    int explosions = 0;
    board.bomb.onExplode.AddListener([&explosions] { ++explosions; });
    BrickInstance& bomb = board.Spawn(board.bomb);
    // A quarter turn makes the rotation count: the segment's centre moves from the z axis to the x
    // axis, so a burst placed without regard to it would miss.
    bomb.GetTransform().SetLocalRotation(engine::Quaternion::AngleAxis(90.0f, engine::Vector3::up));
    board.bomb.ExplosionAnimation(&bomb);

    EXPECT_EQ(explosions, 1);
    const auto bursts = board.burstPool.ActiveObjects();
    ASSERT_EQ(bursts.size(), 1u);
    const engine::Transform& at = bursts[0]->GetTransform();
    // The brick's origin is not the middle of its segment; the centre lies the segment's distance
    // along the brick's own forward direction.
    const engine::Vector3 centre =
        bomb.GetTransform().Position() +
        bomb.GetTransform().Rotation() *
            engine::Vector3(0.0f, 0.0f, BrickMeshGenerator::DistanceFromCenter());
    EXPECT_LT(engine::Vector3::Distance(at.Position(), centre), 1e-4f);
    EXPECT_LT(engine::Quaternion::Angle(at.Rotation(), bomb.GetTransform().Rotation()), 0.01f);
    // White is the start colour left in place when no tint is applied, in contrast to the drill
    // and press bursts.
    EXPECT_EQ(bursts[0]->GetComponent<BrickExplosionFX>()->fragments[0]->Main().StartColor(),
              engine::Color::white)
        << "the effect keeps its own colour";
}

// A drill and a press take the drop for themselves: the last piece cannot be
// taken back, even before their rule has run.
TEST(ColumnBricks, DroppingADrillOrPressTakesAwayTheTakeBackAndQueuesIt) {
    struct Case {
        const char* name;
        // Plain function pointers that take the board, because each case builds a new one and the
        // table cannot point into it beforehand.
        BrickType* (*kind)(Kinds&);
        std::size_t (*queued)(Kinds&);
    };
    const Case cases[] = {
        {"Drill", [](Kinds& b) -> BrickType* { return &b.drill; },
         [](Kinds& b) { return b.drillRule.drills.size(); }},
        {"Press", [](Kinds& b) -> BrickType* { return &b.press; },
         [](Kinds& b) { return b.pressRule.presses.size(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Kinds board;
        board.tower.Initialize();
        // An ordinary drop first makes the last placement valid, so that the false afterwards can
        // only come from the drill or press.
        board.DropInto(4, board.normal);
        ASSERT_TRUE(board.tower.LastPlacedValid());
        board.DropInto(4, *c.kind(board));
        EXPECT_FALSE(board.tower.LastPlacedValid());
        EXPECT_EQ(c.queued(board), 1u);
    }
}

TEST(ColumnBricks, PreviewLightsUpTheBricksOfTheLandingColumn) {
    // The unary plus turns each lambda into a function pointer; two closures have different types
    // and could not share one braced list.
    for (BrickType* (*kind)(Kinds&) : {+[](Kinds& b) -> BrickType* { return &b.drill; },
                                       +[](Kinds& b) -> BrickType* { return &b.press; }}) {
        Kinds board;
        SCOPED_TRACE(kind(board)->Name());
        board.Author(0, 6);
        // A second kind higher in the column shows that the whole stack is lit and not just one
        // sort of brick.
        board.Author(1, 6, &board.hard);
        board.Author(0, 7);
        board.tower.Initialize();

        kind(board)->OnPreviewFade(0.6f, &board.tower, 6);
        EXPECT_FLOAT_EQ(Highlight(*board.BrickAt(0, 6)), 0.6f);
        EXPECT_FLOAT_EQ(Highlight(*board.BrickAt(1, 6)), 0.6f);
        // The neighbouring brick serves as the control: it never got a material of its own, so no
        // highlight was written to it.
        EXPECT_FALSE(board.BrickAt(0, 7)->meshRenderer->IsOwnMaterial(0)) << "other columns";
        // Clearing brings the value back to exactly 0, whatever fade it had reached.
        kind(board)->OnClearPreview(&board.tower, 6);
        EXPECT_EQ(Highlight(*board.BrickAt(0, 6)), 0.0f);
        EXPECT_EQ(Highlight(*board.BrickAt(1, 6)), 0.0f);
    }
}

TEST(DrillBrick, ItsCallbackRunsWhenTheDropPlacesIt) {
    Kinds board;
    board.tower.Initialize();
    int beforeDrop = 0;
    // Added before the drop, as the callback is raised during it and a later listener would miss
    // the call.
    board.drill.onBeforeDrop.AddListener([&beforeDrop] { ++beforeDrop; });
    board.DropInto(0, board.drill);
    EXPECT_EQ(beforeDrop, 1);
}

TEST(ColumnBricks, BurstIsGreyForADrillAndTheAnvilColourForAPressAndNoneWithoutAPool) {
    Kinds board;
    struct Case {
        BrickType* kind;
        engine::Color tint;
    };
    const Case cases[] = {
        {&board.drill, engine::Color(0.5f, 0.5f, 0.5f, 1.0f)},
        {&board.press, SpecialBoard::kAnvilColor},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind->Name());
        BrickInstance& brick = board.Spawn(*c.kind);
        // Empties the pool of the previous case's burst, so that the one found below belongs to
        // this brick.
        board.burstPool.RecycleAll();
        c.kind->ExplosionAnimation(&brick);
        const auto bursts = board.burstPool.ActiveObjects();
        ASSERT_EQ(bursts.size(), 1u);
        EXPECT_EQ(bursts[0]->GetComponent<BrickExplosionFX>()->fragments[0]->Main().StartColor(),
                  c.tint);
    }
    // Recycled once more so that the count of 0 at the end speaks for the two calls without a
    // pool, which have to pass quietly and start nothing.
    board.burstPool.RecycleAll();
    board.drill.explosionPool = nullptr;
    board.press.explosionPool = nullptr;
    board.drill.ExplosionAnimation(&board.Spawn(board.drill));
    board.press.ExplosionAnimation(&board.Spawn(board.press));
    EXPECT_EQ(board.burstPool.Count(), 0);
}

// A bomb, drill or press that falls with a floating group lands through the
// tower's drop, as the gravity rule moves it, and is queued where it lands.
TEST(SpecialBrickKinds, ABombOrDrillFallingWithAGroupIsQueuedWhereItLands) {
    Kinds board;
    board.Author(3, 1, &board.bomb);
    board.Author(3, 2, &board.drill);
    board.tower.Initialize();
    Piece group(true);
    // Lifts both bricks out of ring 3 as one group. The piece takes the kind and the instance
    // before the cell is cleared; the other way round there would be nothing left to read.
    for (int32_t column : {1, 2}) {
        group.Add(GridCoords(0, column), board.CellAt(3, column).brickType,
                  board.CellAt(3, column).brickInstance);
        board.tower.Grid().ClearCell(GridCoords(3, column));
    }
    // No frame is stepped before the checks: with these arguments the drop is through by the time
    // StartCoroutine returns. Nothing stands below, so the group falls to ring 0 with its columns
    // unchanged.
    board.tower.StartCoroutine(board.tower.DropPiece(group, 3, false, false, false));

    ASSERT_EQ(board.KindAt(0, 1), &board.bomb);
    // Built into the level with no hits, the bomb gets its landed mark from this fall.
    EXPECT_EQ(board.BrickAt(0, 1)->Hits(), 1);
    ASSERT_EQ(board.bombRule.bombs.size(), 1u);
    EXPECT_EQ(board.bombRule.bombs[0].coords, GridCoords(0, 1));
    ASSERT_EQ(board.drillRule.drills.size(), 1u);
    EXPECT_EQ(board.drillRule.drills[0].coords, GridCoords(0, 2));
}

// Explosive bricks ----------------------------------------------------------------------

TEST(ExplosiveBrick, NeighboursInARingLightTheirFacingSidesToFourOverTheColumnCount) {
    Kinds board;
    board.Author(0, 3, &board.explosive);
    board.Author(0, 4, &board.explosive);
    board.tower.Initialize();
    // Twelve frames at 60 per second are the 0.2 s a strip takes to reach its value.
    board.rt.StepFrames(12);

    ExplosiveBrickInstance& lower = board.ExplosiveAt(0, 3);
    ExplosiveBrickInstance& higher = board.ExplosiveAt(0, 4);
    // Left points to the higher column: the brick in column 3 lights its left side and the one in
    // column 4 its right.
    EXPECT_TRUE(lower.left);
    EXPECT_FALSE(lower.right);
    EXPECT_TRUE(higher.right);
    EXPECT_FALSE(higher.left);
    EXPECT_FLOAT_EQ(StripValue(lower, ExplosiveBrickInstance::leftId), 0.25f);
    EXPECT_EQ(StripValue(lower, ExplosiveBrickInstance::rightId), 0.0f);
    EXPECT_FLOAT_EQ(StripValue(higher, ExplosiveBrickInstance::rightId), 0.25f);
    EXPECT_EQ(StripValue(higher, ExplosiveBrickInstance::leftId), 0.0f);
    for (ExplosiveBrickInstance* brick : {&lower, &higher}) {
        // The led is on as soon as a brick has at least one connection, and goes fully to 1
        // whatever the side value is.
        EXPECT_EQ(StripValue(*brick, ExplosiveBrickInstance::ledId), 1.0f);
        EXPECT_FALSE(brick->up || brick->down);
    }
}

TEST(ExplosiveBrick, StackedBricksLightTheLowerTopAndTheUpperBottomToOne) {
    Kinds board;
    board.Author(0, 9, &board.explosive);
    board.tower.Initialize();
    // The lower brick is built with the level and the upper one dropped, so the link has to form
    // on landing and reach back to a brick already there.
    board.DropInto(9, board.explosive);
    board.rt.StepFrames(12);

    ExplosiveBrickInstance& lower = board.ExplosiveAt(0, 9);
    ExplosiveBrickInstance& upper = board.ExplosiveAt(1, 9);
    EXPECT_TRUE(lower.up);
    EXPECT_TRUE(upper.down);
    // Vertical strips run to 1, whatever the column count; only the sides use the smaller value.
    EXPECT_EQ(StripValue(lower, ExplosiveBrickInstance::upId), 1.0f);
    EXPECT_EQ(StripValue(upper, ExplosiveBrickInstance::downId), 1.0f);
    EXPECT_EQ(StripValue(lower, ExplosiveBrickInstance::downId), 0.0f);
    EXPECT_FALSE(lower.left || lower.right || upper.left || upper.right);
}

TEST(ExplosiveBrick, ANeighbourOfAnotherExplosiveKindOrAnotherKindStaysUnlinked) {
    Kinds board;
    board.Author(0, 0, &board.explosive);
    // Explosive as well, and right beside the first, but of another kind: being the same class of
    // brick is not enough to link.
    board.Author(0, 1, &board.otherExplosive);
    board.Author(1, 0);
    board.tower.Initialize();
    board.rt.StepFrames(12);
    for (const GridCoords at : {GridCoords(0, 0), GridCoords(0, 1)}) {
        ExplosiveBrickInstance& brick = board.ExplosiveAt(at.ring, at.column);
        EXPECT_FALSE(brick.left || brick.right || brick.up || brick.down) << at.ToString();
        EXPECT_EQ(StripValue(brick, ExplosiveBrickInstance::ledId), 0.0f);
    }
}

// Connections are only ever lit: the neighbour going does not clear them.
TEST(ExplosiveBrick, DestroyingOneHandsItsCellToTheChainAndLeavesItsNeighbourLit) {
    Kinds board;
    board.Author(0, 3, &board.explosive);
    board.Author(0, 4, &board.explosive);
    board.tower.Initialize();
    board.rt.StepFrames(12);
    board.tower.DestroyBrick(GridCoords(0, 4), true, true);
    // Only the destroyed cell is handed over; the linked neighbour is not put in the frontier
    // here.
    EXPECT_EQ(board.chainRule.frontier, std::vector<GridCoords>{GridCoords(0, 4)});
    // Long enough for a fade to finish, so the lit value below is a settled one.
    board.rt.StepFrames(12);
    EXPECT_TRUE(board.ExplosiveAt(0, 3).left);
    EXPECT_FLOAT_EQ(StripValue(board.ExplosiveAt(0, 3), ExplosiveBrickInstance::leftId), 0.25f);
}

TEST(ExplosiveBrickInstance, AnimTowardsTheValueAlreadyThereStillTakesTheWholeDuration) {
    Kinds board;
    board.rt.Step();  // started within play, where a frame has its time
    auto& brick = dynamic_cast<ExplosiveBrickInstance&>(board.Spawn(board.explosive));
    // Set directly and not through SetUpConnection, which would start an animation of its own; the
    // flag alone is what makes Anim turn the led on.
    brick.up = true;
    const engine::RoutineHandle anim =
        brick.StartCoroutine(brick.Anim(ExplosiveBrickInstance::downId, 0.0f));
    EXPECT_EQ(StripValue(brick, ExplosiveBrickInstance::ledId), 1.0f) << "set in the first step";
    int frames = 0;
    // The cap lets a routine that never ends fail the count below and not hang the test.
    while (anim.IsRunning() && frames < 100) {
        board.rt.Step();
        ++frames;
    }
    EXPECT_EQ(frames, 12) << "0.2 s at 60 frames per second";
}

TEST(ExplosiveBrickInstance, ConnectionMovesLinearlyAndStopsWhenTheBrickGoesBack) {
    Kinds board;
    board.rt.Step();
    auto& brick = dynamic_cast<ExplosiveBrickInstance&>(board.Spawn(board.explosive));
    brick.SetUpConnection(true);
    // The first step runs inside the call and already moves one frame's share, so after n further
    // frames the strip stands at (n + 1) / 12: 1 / 12 here, 6 / 12 after five more.
    EXPECT_NEAR(StripValue(brick, ExplosiveBrickInstance::upId), 1.0f / 12.0f, 1e-5f);
    board.rt.StepFrames(5);
    EXPECT_NEAR(StripValue(brick, ExplosiveBrickInstance::upId), 6.0f / 12.0f, 1e-5f);
    // Taking away the only connection turns the led off at once, without waiting for the strip.
    brick.SetUpConnection(false);
    EXPECT_FALSE(brick.up);
    EXPECT_EQ(StripValue(brick, ExplosiveBrickInstance::ledId), 0.0f);

    brick.Recycle();
    // Read after the recycle, so the comparison concerns only the frames that follow; 15 of them
    // would have been enough to finish a routine still running.
    const float stopped = StripValue(brick, ExplosiveBrickInstance::upId);
    board.rt.StepFrames(15);
    EXPECT_EQ(StripValue(brick, ExplosiveBrickInstance::upId), stopped);
}

}  // namespace
