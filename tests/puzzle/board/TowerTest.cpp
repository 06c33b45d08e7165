// The tower driven through whole frames: a level's bricks built from its
// level data, drags turning it, dropped pieces landing, and the hit and
// destroy operations the rules use.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/routine/Routine.h"
#include "engine/routine/Waits.h"
#include "puzzle/animation/PieceAnimation.h"
#include "puzzle/board/Tower.h"
#include "puzzle/mesh/BrickMeshGenerator.h"
#include "tests/puzzle/BoardFixture.h"
#include "tests/support/EventRecorder.h"

namespace {

using engine::Vector2;
using puzzle_test::HookLog;
using testing_support::EventRecorder;

constexpr int kColumns = 12;
constexpr int kRings = 8;
constexpr float kBrickHeight = puzzle_test::BoardFixture::kBrickHeight;

// An animation that holds its bricks where they are for `frames` frames and
// then puts each one exactly on its cell, as a drop ends. It counts its runs
// and whether the last one reached its end.
class HoldThenPlace : public PieceAnimation {
  public:
    int frames = 3;
    int started = 0;
    int finished = 0;

  protected:
    engine::Routine PlayAnimation(Data&, Piece piece, GridCoords target, bool convertColumn,
                                  Tower* tower, BrickCallback) override {
        ++started;
        // The cells are taken at the start, as a real drop does.
        std::vector<engine::Vector3> positions(piece.Count());
        std::vector<engine::Quaternion> rotations(piece.Count());
        for (std::size_t i = 0; i < piece.Count() && tower != nullptr; ++i) {
            const GridCoords local = piece.LocalCoordsAt(i);
            const int32_t column =
                convertColumn ? tower->ConvertColumn(target.column + local.column)
                              : tower->Grid().NormalizeColumn(target.column + local.column);
            tower->Grid().GetCellPositionAndRotation(target.ring + local.ring, column, positions[i],
                                                     rotations[i]);
        }
        for (int i = 0; i < frames; ++i) co_await engine::NextFrame();
        for (std::size_t i = 0; i < piece.Count(); ++i) {
            BrickInstance* brick = piece.InstanceAt(i).Get();
            if (brick == nullptr || tower == nullptr) continue;
            brick->GetTransform().SetLocalPosition(positions[i]);
            brick->GetTransform().SetLocalRotation(rotations[i]);
        }
        ++finished;
    }
};

// A level's tower of 12 columns and 8 rings, built by the board builder, with
// every event it raises recorded and the normal kind's hooks logged.
class Board : public puzzle_test::BoardFixture {
  public:
    explicit Board(Options options = {})
        : BoardFixture({kColumns, kRings}, options),
          tower(BuildTower()),
          startedFromBeginning(startFromBeginning),
          rulesRequested(applyRules),
          towerChanges(towerChange),
          placements(piecePlaced),
          rotations(towerRotate),
          readies(towerReady),
          destroyed(brickDestroyed) {
        normal.log = &hooks;
    }

    // A player's piece as the dropper shows it: one brick object of `kind`
    // (normal when none) with role Drop per coordinate, under the tower's
    // object, well above the tower.
    Piece PlayerPiece(const std::vector<GridCoords>& coords, BrickType* kind = nullptr) {
        Piece piece(true);
        BrickType& type = kind ? *kind : static_cast<BrickType&>(normal);
        for (const GridCoords& c : coords) {
            BrickInstance* brick =
                type.SpawnBrick(BrickRole::Drop, engine::Vector3(0.0f, 100.0f, 0.0f),
                                engine::Quaternion::identity, &tower.GetTransform());
            piece.Add(c, engine::Ref<BrickType>(&type), engine::Ref<BrickInstance>(brick));
        }
        return piece;
    }

    // Raises the dropper's piece-dropped event with a copy, as the dropper
    // does on a tap.
    void Drop(const Piece& piece) { pieceDropped.Raise(Piece::Copy(piece)); }

    // Turns the tower `steps` columns to the right (negative: left) by drags
    // of one and a half column angles per frame, one step per frame.
    void Turn(int steps) {
        const float widths = 1.5f * (360.0f / static_cast<float>(tower.Grid().Subdivisions())) /
                             tower.rotationSpeed.Value();
        for (int i = 0; i < (steps < 0 ? -steps : steps); ++i) {
            drag.Raise(engine::Vector2(steps < 0 ? -widths : widths, 0.0f));
            rt.Step();
        }
    }

    // On the cell's pose, under the tower's rotating root.
    bool StandsInCell(const BrickInstance& brick, int ring, int column) const {
        engine::Vector3 position;
        engine::Quaternion rotation;
        tower.Grid().GetCellPositionAndRotation(ring, column, position, rotation);
        const engine::Transform& t = brick.GetTransform();
        const engine::Vector3 d = t.LocalPosition() - position;
        return t.Parent() == tower.root.Get() && d.x * d.x + d.y * d.y + d.z * d.z < 1e-8f &&
               t.LocalRotation() == rotation;
    }

    Tower& tower;
    HookLog hooks;
    EventRecorder<void> startedFromBeginning;
    EventRecorder<void> rulesRequested;
    EventRecorder<void> towerChanges;
    EventRecorder<void> placements;
    EventRecorder<int32_t> rotations;
    EventRecorder<void> readies;
    EventRecorder<GridCell> destroyed;
};

BrickInstance* BrickAt(const Tower& tower, int ring, int column) {
    return tower.Grid().GetCell(ring, column).brickInstance.Get();
}

// Level start -------------------------------------------------------------------

TEST(Tower, LevelBricksStandInTheTowerFromLevelData) {
    Board board;
    board.AuthorColumn(0, 2);
    board.Author(0, 5, &board.hard);
    board.Author(1, 7, &board.golden);

    board.tower.Initialize();

    const TowerGrid& grid = board.tower.Grid();
    ASSERT_EQ(grid.Rings(), kRings);
    ASSERT_EQ(grid.Subdivisions(), kColumns);
    int bricks = 0;
    for (int index = 0; index < grid.CellCount(); ++index) {
        const GridCoords c = grid.GetCoords(index);
        const GridCell& cell = grid.GetCell(c);
        const GridCell& authored = board.level.towerGrid.GetCell(c);
        EXPECT_EQ(cell.brickType, authored.brickType) << c.ToString();
        if (cell.IsEmpty()) {
            EXPECT_FALSE(cell.brickInstance) << c.ToString();
            continue;
        }
        ++bricks;
        BrickInstance* brick = cell.brickInstance.Get();
        ASSERT_NE(brick, nullptr) << c.ToString();
        EXPECT_EQ(brick->role, BrickRole::Goal);
        EXPECT_TRUE(brick->Active());
        EXPECT_TRUE(board.StandsInCell(*brick, c.ring, c.column)) << c.ToString();
        // The level's own grid stays kinds only.
        EXPECT_FALSE(authored.brickInstance);
    }
    EXPECT_EQ(bricks, 5);
    EXPECT_EQ(board.BricksOut(), 5);

    // Hard and golden kinds are no objectives.
    ASSERT_EQ(board.tower.ObjectiveBricks().size(), 3u);
    for (int ring = 0; ring <= 2; ++ring)
        EXPECT_EQ(board.tower.ObjectiveBricks()[ring].Get(), BrickAt(board.tower, ring, 0));

    // The level's build made the brick mesh for its columns.
    EXPECT_TRUE(board.brickMesh.BrickMesh());
    EXPECT_EQ(BrickMeshGenerator::Subdivisions(), kColumns);
    EXPECT_FLOAT_EQ(board.tower.GetLoseHeight(), kBrickHeight * kRings);
    EXPECT_FLOAT_EQ(board.tower.GetHeighestOccupiedRingHeight(), kBrickHeight * 2);
    EXPECT_FLOAT_EQ(board.tower.loseRing->LocalPosition().y, kBrickHeight * kRings);

    EXPECT_EQ(board.startedFromBeginning.Count(), 1);
    EXPECT_EQ(board.readies.Count(), 1);
    ASSERT_EQ(board.rotations.Count(), 1);
    EXPECT_EQ(board.rotations.Last(), 0);
    // Only the normal kind records; its bricks get InitBrick in cell order.
    EXPECT_EQ(board.hooks, (HookLog{"Init (0,0)", "Init (1,0)", "Init (2,0)"}));

    EXPECT_EQ(board.towerChanges.Count(), 0);
    board.rt.Step();
    EXPECT_EQ(board.towerChanges.Count(), 1);
}

TEST(Tower, WithoutALevelInitializeOnlyClears) {
    Board board;
    board.AuthorColumn(3, 1);
    board.tower.Initialize();
    ASSERT_EQ(board.BricksOut(), 2);
    board.readies.Clear();
    board.startedFromBeginning.Clear();

    board.levelVariable.SetValue(engine::Ref<LevelData>());
    board.tower.Initialize();

    EXPECT_EQ(board.BricksOut(), 0);
    EXPECT_EQ(board.readies.Count(), 0);
    EXPECT_EQ(board.startedFromBeginning.Count(), 0);
    EXPECT_TRUE(board.tower.ObjectiveBricks().empty());
}

TEST(Tower, ClearReturnsEveryBrickAndNoCellNamesAReturnedOne) {
    Board board;
    board.AuthorColumn(0, kRings - 1);
    board.tower.Initialize();
    // One brick in the overflow store above the full column.
    board.Drop(board.PlayerPiece({{0, 0}}));
    ASSERT_EQ(board.tower.ExtraPiecesStore().size(), 1u);
    ASSERT_EQ(board.BricksOut(), kRings + 1);

    ASSERT_TRUE(board.tower.LastPlacedValid());
    board.tower.Clear();

    EXPECT_EQ(board.BricksOut(), 0);
    EXPECT_FALSE(board.tower.LastPlacedValid());
    EXPECT_TRUE(board.tower.ExtraPiecesStore().empty());
    EXPECT_TRUE(board.tower.ObjectiveBricks().empty());
    for (const GridCell& cell : board.tower.Grid().Cells()) {
        EXPECT_FALSE(cell.brickInstance);
        EXPECT_TRUE(cell.IsEmpty());
    }
    // The counts stay for whoever reads the tower's size before the next build.
    EXPECT_EQ(board.tower.Grid().Rings(), kRings);
}

TEST(Tower, ANewLevelReplacesTheOldBricks) {
    Board board;
    board.AuthorColumn(0, 3);
    board.tower.Initialize();
    board.SetLevel(5, 6);
    board.Author(0, 1);
    board.tower.Initialize();

    EXPECT_EQ(board.BricksOut(), 1);
    EXPECT_EQ(board.tower.Grid().Subdivisions(), 6);
    EXPECT_TRUE(BrickAt(board.tower, 0, 1) != nullptr);
    EXPECT_EQ(BrickMeshGenerator::Subdivisions(), 6);
}

TEST(Tower, StartAnimationFinishesTheBoardWhenItEnds) {
    Board board;
    auto animation = board.db.Create<HoldThenPlace>("StartDrop");
    animation->frames = 3;
    board.tower.startDropAnimation = animation;
    board.AuthorColumn(2, 1);

    board.tower.Initialize();
    // Ready at once; the board is finished when the bricks are in place.
    EXPECT_EQ(board.readies.Count(), 1);
    EXPECT_EQ(board.rotations.Count(), 0);
    EXPECT_TRUE(board.hooks.empty());
    board.rt.Step();
    board.rt.Step();
    EXPECT_EQ(board.rotations.Count(), 0);
    board.rt.Step();
    EXPECT_EQ(animation->finished, 1);
    EXPECT_EQ(board.rotations.Count(), 1);
    EXPECT_EQ(board.hooks, (HookLog{"Init (0,2)", "Init (1,2)"}));
}

TEST(Tower, ClearStopsAStartAnimationUnderWay) {
    Board board;
    auto animation = board.db.Create<HoldThenPlace>("StartDrop");
    board.tower.startDropAnimation = animation;
    board.AuthorColumn(2, 1);
    board.tower.Initialize();

    board.tower.Clear();
    for (int i = 0; i < 5; ++i) board.rt.Step();
    EXPECT_EQ(animation->finished, 0);
    EXPECT_TRUE(board.hooks.empty());
}

TEST(Tower, ALevelBiggerThanItsPoolStillBuildsItsBoard) {
    // Pools never take over a brick in use; a full pool gives none.
    Board board({.poolCapacity = 2});
    board.AuthorColumn(4, 2);

    board.tower.Initialize();

    EXPECT_GT(board.log.CountContaining(engine::LogType::Error, "no brick object"), 0);
    EXPECT_EQ(board.BricksOut(), 2);
    // The board plays as authored: the third brick's kind is in its cell.
    EXPECT_FALSE(board.tower.Grid().GetCell(2, 4).IsEmpty());
    EXPECT_EQ(BrickAt(board.tower, 2, 4), nullptr);
    Piece probe(true);
    probe.Add({0, 4}, &board.normal, nullptr);
    EXPECT_EQ(board.tower.GetDropRing(probe, kRings, false), 3);
    ASSERT_EQ(board.tower.ObjectiveBricks().size(), 3u);

    // Removing the brick without an object takes its place in the list.
    EXPECT_TRUE(board.tower.HitBrick({2, 4}, true));
    EXPECT_EQ(board.tower.ObjectiveBricks().size(), 2u);
    EXPECT_TRUE(std::all_of(board.tower.ObjectiveBricks().begin(),
                            board.tower.ObjectiveBricks().end(),
                            [](const engine::Ref<BrickInstance>& b) { return bool(b); }));
}

// Rotation ------------------------------------------------------------------------

struct DragCase {
    const char* name;
    std::vector<float> dragsX;  // screen widths, one per frame
    int centerColumn;           // after the drags
    std::vector<int> rotateEvents;
};

// Without it gtest prints the raw bytes, which differ between builds and end up in the CTest name.
void PrintTo(const DragCase& c, std::ostream* os) { *os << c.name; }

class TowerDrag : public ::testing::TestWithParam<DragCase> {};

// 12 columns, 30 degrees per screen width: one column is 30 degrees, and a
// drag must pass 0.4 of it (12 degrees, 0.4 widths) to step.
TEST_P(TowerDrag, TurnsByWholeColumns) {
    const DragCase& c = GetParam();
    Board board;
    board.tower.Initialize();
    board.rotations.Clear();
    board.rt.Step();

    for (float x : c.dragsX) {
        board.drag.Raise(Vector2(x, 0.0f));
        board.rt.Step();
    }
    // Letting go: the shown rotation settles on the committed column.
    board.rt.StepSeconds(3.0);

    EXPECT_EQ(board.tower.CenterColumn(), c.centerColumn);
    EXPECT_EQ(board.rotations.Values(), c.rotateEvents);
    const float target = -30.0f * static_cast<float>(c.centerColumn);
    EXPECT_FLOAT_EQ(board.tower.TargetRotation(), target);
    EXPECT_NEAR(board.tower.CurrentRotation(), target, 1e-3f);
    const engine::Quaternion shown = board.tower.root->LocalRotation();
    EXPECT_LT(engine::Quaternion::Angle(shown,
                                        engine::Quaternion::AngleAxis(target, engine::Vector3::up)),
              0.01f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TowerDrag,
    ::testing::Values(DragCase{"ShortDragEasesBack", {0.1f, 0.1f, 0.1f}, 0, {}},
                      DragCase{"PastTheStepTurnsRight", {0.2f, 0.2f, 0.2f}, 1, {1}},
                      DragCase{"LeftTurnsBackAroundTheTower", {-0.5f}, -1, {11}},
                      DragCase{"FastDragStepsOneColumnPerFrame", {5.0f}, 1, {1}},
                      DragCase{"ExcessBeyondTheStepIsDropped", {0.5f, 0.1f}, 1, {1}},
                      DragCase{"KeepsDraggingStepsOnePerFrame", {0.5f, 0.5f, 0.5f}, 3, {1, 2, 3}},
                      DragCase{"ReversingSettlesBack", {0.3f, -0.3f}, 0, {}}),
    [](const ::testing::TestParamInfo<DragCase>& info) { return info.param.name; });

TEST(Tower, PausedDragEasesBackToTheCommittedColumn) {
    Board board;
    board.tower.Initialize();
    board.drag.Raise(Vector2(0.3f, 0.0f));  // 9 degrees, below the step
    board.rt.Step();
    EXPECT_FLOAT_EQ(board.tower.DraggedRotation(), -9.0f);
    EXPECT_LT(board.tower.CurrentRotation(), 0.0f);
    board.rt.Step();  // no drag this frame
    EXPECT_FLOAT_EQ(board.tower.DraggedRotation(), 0.0f);
}

TEST(Tower, DragMultiplierCurveScalesByColumnCount) {
    Board board;
    auto curve = board.db.Create<AnimationCurveVariable>("Multiplier");
    curve->keys = {{6.0f, 1.0f}, {12.0f, 0.5f}};
    board.tower.subdivisionsRotationMuliplier = curve;
    board.tower.Initialize();
    board.tower.AddRotation(Vector2(0.2f, 0.0f));
    EXPECT_FLOAT_EQ(board.tower.DraggedRotation(), -3.0f);
    EXPECT_EQ(board.tower.Dragging(), -1.0f);
}

TEST(Tower, TouchDragThroughTheInputControllerTurnsTheTower) {
    Board board;
    engine::Screen::SetResolution(1000, 2000);
    board.Builder().BuildInput();
    board.tower.Initialize();
    board.rt.Step();
    board.rotations.Clear();

    // Three columns' worth to the right over many frames, then release.
    float x = 300.0f;
    engine::Input::MousePress(Vector2(x, 1000.0f));
    board.rt.Step();
    for (int i = 0; i < 45; ++i) {
        x += 10.0f;  // 0.01 widths: 0.3 degrees a frame
        engine::Input::MouseMove(Vector2(x, 1000.0f));
        board.rt.Step();
    }
    engine::Input::MouseRelease(Vector2(x, 1000.0f));
    board.rt.StepSeconds(2.0);

    // 45 x 0.3 = 13.5 degrees: one step at 12, the remaining 1.5 dropped.
    EXPECT_EQ(board.tower.CenterColumn(), 1);
    EXPECT_EQ(board.rotations.Values(), (std::vector<int>{1}));
    EXPECT_NEAR(board.tower.CurrentRotation(), -30.0f, 1e-3f);
}

TEST(Tower, ConvertColumnWrapsTheFacingColumn) {
    Board board;
    board.tower.Initialize();
    board.Turn(-13);
    EXPECT_EQ(board.tower.CenterColumn(), -13);
    EXPECT_EQ(board.tower.ConvertColumn(0), 11);
    EXPECT_EQ(board.tower.ConvertColumn(2), 1);
    EXPECT_EQ(board.tower.ConvertColumn(-1), 10);
    EXPECT_EQ(board.rotations.Last(), 11);
}

// Dropping ------------------------------------------------------------------------

struct LandingCase {
    const char* name;
    int facing;  // steps turned right before the drop
    // Authored columns, as (local column from the facing one, top ring).
    std::vector<std::pair<int, int>> columns;
    std::vector<GridCoords> piece;
    int landingRing;
    // Where each entry stands afterwards, in grid coordinates.
    std::vector<GridCoords> cells;
};

// Without it gtest prints the raw bytes, which differ between builds and end up in the CTest name.
void PrintTo(const LandingCase& c, std::ostream* os) { *os << c.name; }

class TowerLanding : public ::testing::TestWithParam<LandingCase> {};

TEST_P(TowerLanding, DroppedPieceFillsTheCellsOfItsLandingRing) {
    const LandingCase& c = GetParam();
    Board board;
    for (const auto& [local, top] : c.columns)
        board.AuthorColumn((local + c.facing + kColumns) % kColumns, top);
    board.tower.Initialize();
    board.Turn(c.facing);
    ASSERT_EQ(board.tower.CenterColumn(), c.facing);
    board.rt.Step();
    board.towerChanges.Clear();
    board.hooks.clear();

    Piece piece(true);
    for (const GridCoords& local : c.piece) piece.Add(local, &board.normal, nullptr);
    EXPECT_EQ(board.tower.GetDropRing(piece), c.landingRing);

    Piece dropped = board.PlayerPiece(c.piece);
    board.Drop(dropped);

    for (std::size_t i = 0; i < c.cells.size(); ++i) {
        const GridCoords at = c.cells[i];
        BrickInstance* brick = dropped.InstanceAt(i).Get();
        SCOPED_TRACE(at.ToString());
        EXPECT_EQ(BrickAt(board.tower, at.ring, at.column), brick);
        EXPECT_EQ(board.tower.Grid().GetCell(at).brickType.Get(), &board.normal);
        EXPECT_TRUE(board.StandsInCell(*brick, at.ring, at.column));
    }
    EXPECT_TRUE(board.tower.ExtraPiecesStore().empty());
    EXPECT_EQ(board.placements.Count(), 1);
    EXPECT_EQ(board.rulesRequested.Count(), 1);
    EXPECT_TRUE(board.tower.LastPlacedValid());
    EXPECT_EQ(board.tower.LastPlacedCoords(), GridCoords(c.landingRing, c.facing));
    EXPECT_EQ(board.tower.LastPlacedPiece().Count(), c.piece.size());

    // The drop is a board change, announced once in the next Update.
    EXPECT_EQ(board.towerChanges.Count(), 0);
    board.rt.Step();
    board.rt.Step();
    EXPECT_EQ(board.towerChanges.Count(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TowerLanding,
    ::testing::Values(
        LandingCase{"OneBrickOverAnEmptyColumn", 0, {}, {{0, 0}}, 0, {{0, 0}}},
        LandingCase{"OneBrickOverRingFour", 0, {{0, 4}}, {{0, 0}}, 5, {{5, 0}}},
        // Contacts 3, 6 and 5: the piece stops on the highest.
        LandingCase{"CornerOverUnevenColumns",
                    4,
                    {{0, 2}, {1, 5}},
                    {{0, 0}, {0, 1}, {1, 1}},
                    6,
                    {{6, 4}, {6, 5}, {7, 5}}},
        // The upper brick sits on the tall column although the lower one
        // hangs over a short one.
        LandingCase{"UpperBrickRestsOnTheTallerColumn",
                    0,
                    {{0, 0}, {1, 3}},
                    {{0, 0}, {1, 1}},
                    3,
                    {{3, 0}, {4, 1}}},
        LandingCase{
            "LocalColumnsWrapPastTheLast", 11, {{1, 1}}, {{0, 0}, {0, 1}}, 2, {{2, 11}, {2, 0}}}),
    [](const ::testing::TestParamInfo<LandingCase>& info) { return info.param.name; });

TEST(Tower, DropCallsTheKindsHooksLastEntryFirst) {
    Board board;
    board.tower.Initialize();
    board.hooks.clear();
    board.Drop(board.PlayerPiece({{0, 0}, {1, 0}}));
    EXPECT_EQ(board.hooks,
              (HookLog{"BeforeDrop (1,0)", "BeforeDrop (0,0)", "Dropped (1,0)", "Dropped (0,0)"}));
}

TEST(Tower, PieceAboveTopRingGoesToOverflow) {
    Board board;
    board.AuthorColumn(0, kRings - 1);
    board.tower.Initialize();
    board.rt.Step();
    std::vector<GridCell> before = board.tower.Grid().Cells();
    board.towerChanges.Clear();

    Piece piece = board.PlayerPiece({{0, 0}});
    board.Drop(piece);

    const auto& extra = board.tower.ExtraPiecesStore();
    ASSERT_EQ(extra.size(), 1u);
    const auto stored = extra.find(GridCoords(kRings, 0));
    ASSERT_NE(stored, extra.end());
    EXPECT_EQ(stored->second.brickInstance, piece.InstanceAt(0));
    EXPECT_TRUE(stored->second.brickInstance->Active());
    EXPECT_TRUE(board.StandsInCell(*stored->second.brickInstance, kRings, 0));
    for (std::size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(board.tower.Grid().Cells()[i].brickType, before[i].brickType);
        EXPECT_EQ(board.tower.Grid().Cells()[i].brickInstance, before[i].brickInstance);
    }
    // Nothing in the grid changed.
    board.rt.Step();
    EXPECT_EQ(board.towerChanges.Count(), 0);
}

TEST(Tower, ABrickLandingOnAStoredOverflowCellGoesBackToItsPool) {
    Board board;
    board.AuthorColumn(0, kRings - 1);
    board.tower.Initialize();
    board.Drop(board.PlayerPiece({{0, 0}}));
    const int32_t out = board.BricksOut();

    Piece second = board.PlayerPiece({{0, 0}});
    BrickInstance* secondBrick = second.InstanceAt(0).Get();
    board.Drop(second);

    EXPECT_EQ(board.tower.ExtraPiecesStore().size(), 1u);
    EXPECT_FALSE(secondBrick->Active());
    EXPECT_EQ(board.BricksOut(), out);
    // Not recorded as the piece's brick any more.
    EXPECT_FALSE(board.tower.LastPlacedPiece().InstanceAt(0));
}

TEST(Tower, PlaceBrickOnATakenCellReturnsTheBrick) {
    Board board;
    board.Author(0, 3);
    board.tower.Initialize();
    BrickInstance* standing = BrickAt(board.tower, 0, 3);
    Piece piece = board.PlayerPiece({{0, 0}});
    BrickInstance* extra = piece.InstanceAt(0).Get();

    EXPECT_FALSE(board.tower.PlaceBrick(0, 3, &board.normal, extra, true, true));
    EXPECT_FALSE(extra->Active());
    EXPECT_EQ(BrickAt(board.tower, 0, 3), standing);
    EXPECT_TRUE(standing->Active());

    // Placing the brick that is already there keeps it.
    EXPECT_FALSE(board.tower.PlaceBrick(0, 3, &board.normal, standing, true, true));
    EXPECT_TRUE(standing->Active());
    EXPECT_EQ(board.BricksOut(), 1);
}

TEST(Tower, PlaceBrickWithoutAnObjectSpawnsOne) {
    Board board;
    board.tower.Initialize();
    EXPECT_TRUE(board.tower.PlaceBrick(2, 5, &board.normal, nullptr, false, true));
    BrickInstance* spawned = BrickAt(board.tower, 2, 5);
    ASSERT_NE(spawned, nullptr);
    EXPECT_EQ(spawned->role, BrickRole::Goal);
    EXPECT_TRUE(board.StandsInCell(*spawned, 2, 5));
    EXPECT_TRUE(board.tower.TowerChanged());
}

TEST(Tower, DropAnimationHoldsTheRulesUntilItEnds) {
    Board board;
    auto animation = board.db.Create<HoldThenPlace>("PieceDrop");
    animation->frames = 4;
    board.tower.pieceDropAnimation = animation;
    board.tower.Initialize();
    board.rt.Step();
    board.hooks.clear();

    Piece piece = board.PlayerPiece({{0, 0}, {0, 1}});
    board.Drop(piece);
    // Placed at once, where the animation will take them; not moved yet.
    EXPECT_EQ(BrickAt(board.tower, 0, 0), piece.InstanceAt(0).Get());
    EXPECT_EQ(board.placements.Count(), 1);
    EXPECT_FALSE(board.StandsInCell(*piece.InstanceAt(0), 0, 0));
    EXPECT_EQ(board.hooks, (HookLog{"BeforeDrop (0,1)", "BeforeDrop (0,0)"}));

    // The player turns the tower while the piece falls.
    board.Turn(2);
    board.rt.Step();
    board.rt.Step();
    EXPECT_EQ(animation->finished, 1);
    EXPECT_EQ(board.rulesRequested.Count(), 1);
    // The dropped hooks hear the cells the bricks went into.
    EXPECT_EQ(board.hooks,
              (HookLog{"BeforeDrop (0,1)", "BeforeDrop (0,0)", "Dropped (0,1)", "Dropped (0,0)"}));
    EXPECT_TRUE(board.StandsInCell(*piece.InstanceAt(0), 0, 0));
    EXPECT_TRUE(board.StandsInCell(*piece.InstanceAt(1), 0, 1));
}

TEST(Tower, RuleDropKeepsItsOwnStartAndRecordsNothing) {
    Board board;
    board.AuthorColumn(6, 1);
    board.tower.Initialize();
    board.Turn(3);  // no effect on unconverted columns
    board.rt.Step();
    board.rulesRequested.Clear();

    // A group falling from ring 5 in grid column 6.
    Piece group(true);
    group.Add({0, 6}, &board.normal, nullptr);
    EXPECT_EQ(board.tower.GetDropRing(group, 5, false), 2);
    board.tower.StartCoroutine(board.tower.DropPiece(group, 5, false, false, false));

    EXPECT_NE(BrickAt(board.tower, 2, 6), nullptr);
    EXPECT_EQ(board.rulesRequested.Count(), 0);
    EXPECT_FALSE(board.tower.LastPlacedValid());
}

TEST(Tower, DisabledTowerHearsNeitherDragsNorDrops) {
    Board board;
    board.tower.Initialize();
    board.tower.SetEnabled(false);
    board.drag.Raise(Vector2(1.0f, 0.0f));
    Piece piece = board.PlayerPiece({{0, 0}});
    board.Drop(piece);
    EXPECT_FLOAT_EQ(board.tower.DraggedRotation(), 0.0f);
    EXPECT_EQ(BrickAt(board.tower, 0, 0), nullptr);

    board.tower.SetEnabled(true);
    board.Drop(piece);
    EXPECT_EQ(BrickAt(board.tower, 0, 0), piece.InstanceAt(0).Get());
}

// Hitting and removing --------------------------------------------------------------

TEST(Tower, HitRemovesANormalBrickThroughItsHooks) {
    Board board;
    board.AuthorColumn(1, 1);
    board.tower.Initialize();
    BrickInstance* brick = BrickAt(board.tower, 1, 1);
    board.hooks.clear();

    EXPECT_TRUE(board.tower.HitBrick({1, 1}, true));

    EXPECT_TRUE(board.tower.Grid().GetCell(1, 1).IsEmpty());
    EXPECT_FALSE(brick->Active());
    EXPECT_EQ(board.hooks, (HookLog{"Destroy (1,1)"}));
    ASSERT_EQ(board.destroyed.Count(), 1);
    EXPECT_EQ(board.destroyed.Last().brickType.Get(), &board.normal);
    EXPECT_EQ(board.destroyed.Last().brickInstance.Get(), brick);
    EXPECT_EQ(board.tower.ObjectiveBricks().size(), 1u);
    EXPECT_FALSE(board.tower.HitBrick({1, 1}, true));  // empty now
}

TEST(Tower, HardBrickTakesTwoHits) {
    Board board;
    board.Author(0, 2, &board.hard);
    board.tower.Initialize();

    EXPECT_FALSE(board.tower.HitBrick({0, 2}, true));
    EXPECT_EQ(board.destroyed.Count(), 0);
    EXPECT_FALSE(board.tower.Grid().GetCell(0, 2).IsEmpty());
    EXPECT_TRUE(board.tower.HitBrick({0, 2}, true));
    EXPECT_EQ(board.destroyed.Count(), 1);
    EXPECT_TRUE(board.tower.Grid().GetCell(0, 2).IsEmpty());
}

TEST(Tower, IndestructibleBrickGoesOnlyByForce) {
    Board board;
    board.Author(0, 2, &board.golden);
    board.tower.Initialize();

    EXPECT_FALSE(board.tower.HitBrick({0, 2}, true));
    EXPECT_FALSE(board.tower.DestroyBrick({0, 2}, true, true));
    EXPECT_FALSE(board.tower.Grid().GetCell(0, 2).IsEmpty());
    board.tower.ForceDestroyBrick({0, 2}, true, true);
    EXPECT_TRUE(board.tower.Grid().GetCell(0, 2).IsEmpty());
    EXPECT_EQ(board.destroyed.Count(), 1);
    EXPECT_EQ(board.BricksOut(), 0);
}

struct RemovalCase {
    const char* name;
    bool destroyInstances;
    bool triggerEvents;
};

// Without it gtest prints the raw bytes, which differ between builds and end up in the CTest name.
void PrintTo(const RemovalCase& c, std::ostream* os) { *os << c.name; }

class TowerRemoval : public ::testing::TestWithParam<RemovalCase> {};

TEST_P(TowerRemoval, FlagsChooseEventsAndWhoKeepsTheObject) {
    const RemovalCase& c = GetParam();
    Board board;
    board.Author(0, 0);
    board.tower.Initialize();
    BrickInstance* brick = BrickAt(board.tower, 0, 0);
    board.hooks.clear();

    EXPECT_TRUE(board.tower.DestroyBrick({0, 0}, c.destroyInstances, c.triggerEvents));

    EXPECT_TRUE(board.tower.Grid().GetCell(0, 0).IsEmpty());
    EXPECT_TRUE(board.tower.ObjectiveBricks().empty());
    EXPECT_EQ(brick->Active(), !c.destroyInstances);
    EXPECT_EQ(board.destroyed.Count(), c.triggerEvents ? 1 : 0);
    EXPECT_EQ(board.hooks.size(), c.triggerEvents ? 1u : 0u);
    EXPECT_TRUE(board.tower.TowerChanged());
}

INSTANTIATE_TEST_SUITE_P(Cases, TowerRemoval,
                         ::testing::Values(RemovalCase{"ReturnAndAnnounce", true, true},
                                           RemovalCase{"ReturnSilently", true, false},
                                           RemovalCase{"KeepTheObject", false, true},
                                           RemovalCase{"KeepSilently", false, false}),
                         [](const ::testing::TestParamInfo<RemovalCase>& info) {
                             return info.param.name;
                         });

TEST(Tower, HitLooksIntoTheOverflowStoreFirst) {
    Board board;
    board.AuthorColumn(0, kRings - 1);
    board.tower.Initialize();
    Piece piece = board.PlayerPiece({{0, 0}});
    board.Drop(piece);
    BrickInstance* above = piece.InstanceAt(0).Get();
    board.destroyed.Clear();

    EXPECT_TRUE(board.tower.HitBrick({kRings, 0}, true));

    EXPECT_TRUE(board.tower.ExtraPiecesStore().empty());
    EXPECT_FALSE(above->Active());
    EXPECT_EQ(board.destroyed.Count(), 1);
    EXPECT_NE(BrickAt(board.tower, kRings - 1, 0), nullptr);  // the top ring is untouched
}

TEST(Tower, TowerChangeIsAnnouncedAtMostOncePerFrame) {
    Board board;
    board.AuthorColumn(0, 3);
    board.tower.Initialize();
    board.rt.Step();
    board.towerChanges.Clear();

    board.tower.HitBrick({3, 0}, true);
    board.tower.HitBrick({2, 0}, true);
    board.tower.SetTowerChanged();
    board.rt.Step();
    EXPECT_EQ(board.towerChanges.Count(), 1);
    board.rt.Step();
    EXPECT_EQ(board.towerChanges.Count(), 1);

    // A change made by a handler of the announcement waits for the next frame.
    struct Again {
        Tower* tower;
        int calls = 0;
        void On() {
            if (++calls == 1) tower->SetTowerChanged();
        }
    } again{&board.tower};
    board.towerChange.Register(engine::Delegate<>::Member<&Again::On>(&again));
    board.tower.SetTowerChanged();
    board.rt.Step();
    EXPECT_EQ(board.towerChanges.Count(), 2);
    board.rt.Step();
    EXPECT_EQ(board.towerChanges.Count(), 3);
    board.towerChange.Unregister(engine::Delegate<>::Member<&Again::On>(&again));
}

// Saved game ----------------------------------------------------------------------

TEST(Tower, SavedBoardComesBackWithRolesHitsAndTheLastPiece) {
    Board board;
    board.Author(0, 0, &board.hard);
    board.Author(0, 1);
    board.tower.Initialize();
    board.tower.HitBrick({0, 0}, true);  // one hit on the hard brick
    Piece piece = board.PlayerPiece({{0, 0}, {1, 0}});
    board.Turn(1);
    board.Drop(piece);  // lands on ring 1 over column 1

    TowerSaveData image;
    board.tower.Save(image);
    ASSERT_EQ(image.grid.size(), static_cast<std::size_t>(kRings * kColumns));
    ASSERT_EQ(image.lastPiece.Count(), 2u);
    EXPECT_EQ(image.lastPieceCoords, GridCoords(1, 1));

    // The same level restored: what Initialize does with a valid saved game.
    board.tower.Clear();
    board.tower.Load(image);
    board.tower.OnInitialize();

    const TowerGrid& grid = board.tower.Grid();
    EXPECT_EQ(grid.GetCell(0, 0).brickType.Get(), &board.hard);
    EXPECT_EQ(BrickAt(board.tower, 0, 0)->Hits(), 1);
    EXPECT_EQ(BrickAt(board.tower, 1, 1)->role, BrickRole::Drop);
    EXPECT_EQ(BrickAt(board.tower, 0, 1)->role, BrickRole::Goal);
    // Goal-role normal bricks only: the dropped ones are the player's.
    EXPECT_EQ(board.tower.ObjectiveBricks().size(), 1u);
    EXPECT_TRUE(board.tower.LastPlacedValid());
    EXPECT_EQ(board.tower.LastPlacedPiece().InstanceAt(0).Get(), BrickAt(board.tower, 1, 1));
    EXPECT_EQ(board.tower.LastPlacedPiece().InstanceAt(1).Get(), BrickAt(board.tower, 2, 1));
}

TEST(Tower, RestoredLastPieceOutsideTheGridCannotBeTakenBack) {
    Board board;
    board.tower.Initialize();
    TowerSaveData image;
    board.tower.Save(image);
    EXPECT_EQ(image.lastPiece.Count(), 0u);
    image.lastPiece.Add({0, 0}, &board.normal, nullptr);
    image.lastPiece.Add({1, 0}, &board.normal, nullptr);
    image.lastPieceCoords = GridCoords(kRings - 1, 0);  // its second brick is above the top

    board.tower.Load(image);
    EXPECT_FALSE(board.tower.LastPlacedValid());
}

TEST(Tower, RestoredLastPieceAtTheEndsOfTheNumberRangeIsOutsideTheGridWithoutOverflow) {
    Board board;
    board.tower.Initialize();
    TowerSaveData image;
    board.tower.Save(image);
    // A stored file may hold any coordinates; their sums would overflow 32
    // bits.
    image.lastPiece.Add({1, 1}, &board.normal, nullptr);
    for (const GridCoords coords :
         {GridCoords(std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::max()),
          GridCoords(std::numeric_limits<int32_t>::min(), 0)}) {
        SCOPED_TRACE(coords.ToString());
        image.lastPieceCoords = coords;
        board.tower.Load(image);
        EXPECT_FALSE(board.tower.LastPlacedValid());
    }
    // A huge column wraps as any other.
    image.lastPieceCoords = GridCoords(0, std::numeric_limits<int32_t>::max());
    board.tower.Load(image);
    EXPECT_TRUE(board.tower.LastPlacedValid());
}

}  // namespace
