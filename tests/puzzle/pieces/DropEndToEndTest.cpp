// One drop end to end, through whole frames as the game runs them: the mouse
// plays the finger, the input controller turns it into a tap or a drag, the
// dropper hands the active piece to the tower, the drop animation moves the
// bricks on the workers, and the next turn spawns the next piece. The landing
// preview follows the tower's rotation throughout.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/atoms/Atoms.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "puzzle/animation/PieceAnimation_Drop.h"
#include "puzzle/board/Tower.h"
#include "puzzle/bricks/BrickInstance.h"
#include "puzzle/input/InputController.h"
#include "puzzle/input/InputControllerMode.h"
#include "puzzle/pieces/Piece.h"
#include "puzzle/pieces/PieceDropper.h"
#include "puzzle/pieces/PiecePreview.h"
#include "tests/puzzle/BoardFixture.h"
#include "tests/support/EventRecorder.h"

namespace {

using engine::Input;
using engine::Vector2;
using testing_support::EventRecorder;

constexpr int32_t kColumns = 8;
constexpr int32_t kRings = 10;

// The whole board of an 8-column, 10-ring level as the board builder wires
// it, with what the tests ask of it.
struct Game : puzzle_test::BoardGame {
    Game() : BoardGame({kColumns, kRings}) {}

    // The level starts: the tower is built, the first turn begins, and the
    // first frame runs (the input controller starts in it).
    void StartLevel(PieceAsset& first) {
        level.startPieces = {&first};
        turns->StartLevel();
        rt.Step();
    }

    static Vector2 Px(Vector2 widths) { return widths * 1080.0f; }
    void Tap(Vector2 at = Vector2(0.5f, 0.9f)) {
        Input::MousePress(Px(at));
        rt.Step();
        Input::MouseRelease(Px(at));
        rt.Step();
    }

    engine::Vector3 CellPosition(GridCoords cell) const {
        engine::Vector3 position;
        engine::Quaternion rotation;
        tower->Grid().GetCellPositionAndRotation(cell, position, rotation);
        return position;
    }
    engine::Quaternion CellRotation(GridCoords cell) const {
        engine::Vector3 position;
        engine::Quaternion rotation;
        tower->Grid().GetCellPositionAndRotation(cell, position, rotation);
        return rotation;
    }
    bool GhostOn(GridCoords local, GridCoords cell) const {
        const int index = preview->PreviewPiece().IndexOf(local);
        if (index < 0) return false;
        const BrickInstance* ghost = preview->PreviewPiece().InstanceAt(index).Get();
        return ghost != nullptr &&
               puzzle_test::StandsAt(ghost->GetTransform(), CellPosition(cell), CellRotation(cell));
    }
};

// Exactly on the cell: the pose the grid gives, to the last bit, at unit
// scale (the squash is over). A transform keeps its rotation normalised, so
// the cell's rotation is compared as a transform would hold it.
void ExpectExactlyInCell(const Game& game, const BrickInstance& brick, GridCoords cell) {
    const engine::Transform& transform = brick.GetTransform();
    EXPECT_EQ(transform.Parent(), game.tower->root.Get());
    const engine::Vector3 position = game.CellPosition(cell);
    const engine::Quaternion rotation = game.CellRotation(cell).Normalized();
    EXPECT_EQ(transform.LocalPosition().x, position.x);
    EXPECT_EQ(transform.LocalPosition().y, position.y);
    EXPECT_EQ(transform.LocalPosition().z, position.z);
    EXPECT_EQ(transform.LocalRotation().x, rotation.x);
    EXPECT_EQ(transform.LocalRotation().y, rotation.y);
    EXPECT_EQ(transform.LocalRotation().z, rotation.z);
    EXPECT_EQ(transform.LocalRotation().w, rotation.w);
    EXPECT_EQ(transform.LocalScale().x, 1.0f);
    EXPECT_EQ(transform.LocalScale().y, 1.0f);
    EXPECT_EQ(transform.LocalScale().z, 1.0f);
}

struct LandingCase {
    const char* name;
    std::vector<GridCoords> shape;
    // Columns filled from ring 0 up to the given ring.
    std::vector<std::pair<int32_t, int32_t>> filled;
    // Where each brick of the shape ends, in shape order.
    std::vector<GridCoords> cells;
};

class DropEndToEndLanding : public ::testing::TestWithParam<LandingCase> {};

void PrintTo(const LandingCase& c, std::ostream* os) { *os << c.name; }

TEST_P(DropEndToEndLanding, ATapDropsThePieceOntoItsRingAndItsBricksStandExactlyInTheirCells) {
    const LandingCase& c = GetParam();
    Game game;
    for (const auto& [column, top] : c.filled) game.AuthorColumn(column, top);
    PieceAsset& shape = game.Shape("Shape", {});
    Piece authored(true);
    for (const GridCoords& local : c.shape) authored.Add(local, &game.normal, nullptr);
    shape.SetPiece(authored);
    game.Bag({{&shape, 1}});
    EventRecorder<void> rules(game.applyRules);
    game.StartLevel(shape);

    // Before the tap the preview shows exactly where the piece will land.
    game.rt.StepSeconds(0.2);
    for (std::size_t i = 0; i < c.shape.size(); ++i)
        EXPECT_TRUE(game.GhostOn(c.shape[i], c.cells[i])) << "ghost " << i;
    const bool above = c.cells.back().ring >= kRings;
    EXPECT_EQ(game.preview->InstancedMaterial()->GetColor(game.preview->colorId),
              above ? engine::Color::red : engine::Color::white);

    const Piece shown = game.dropper->ActivePiece();
    const std::vector<engine::Ref<BrickInstance>> bricks = *shown.instances;
    game.Tap();

    // The tap counted a move, switched taps off and started the drop.
    EXPECT_EQ(game.moves.Value(), 1);
    EXPECT_FALSE(game.input->TapEnabled());
    EXPECT_TRUE(game.input->DragEnabled());
    EXPECT_FALSE(game.preview->Active());
    // Still falling: above its cell, the rule pass not yet asked for.
    EXPECT_EQ(rules.Count(), 0);
    ASSERT_TRUE(bricks[0]);
    EXPECT_GT(bricks[0]->GetTransform().LocalPosition().y, game.CellPosition(c.cells[0]).y);

    // A second tap while the piece falls drops nothing.
    game.Tap();
    EXPECT_EQ(game.moves.Value(), 1);

    game.rt.StepSeconds(2.0);
    EXPECT_EQ(rules.Count(), 1);
    for (std::size_t i = 0; i < bricks.size(); ++i) {
        SCOPED_TRACE("brick " + std::to_string(i));
        const BrickInstance* brick = bricks[i].Get();
        ASSERT_NE(brick, nullptr);
        ExpectExactlyInCell(game, *brick, c.cells[i]);
        if (c.cells[i].ring < kRings) {
            GridCell cell;
            ASSERT_TRUE(game.tower->Grid().GetCell(c.cells[i], cell));
            EXPECT_EQ(cell.brickInstance.Get(), brick);
            EXPECT_EQ(cell.brickType.Get(), &game.normal);
        } else {
            const auto stored = game.tower->ExtraPiecesStore().find(c.cells[i]);
            ASSERT_NE(stored, game.tower->ExtraPiecesStore().end());
            EXPECT_EQ(stored->second.brickInstance.Get(), brick);
        }
    }
    EXPECT_EQ(game.tower->LastPlacedCoords(), GridCoords(c.cells[0].ring - c.shape[0].ring, 0));

    // The next turn: a new piece is shown and drawn, taps are back on.
    EXPECT_FALSE(game.dropper->Dropped());
    EXPECT_TRUE(game.input->TapEnabled());
    EXPECT_TRUE(game.preview->Active());
}

INSTANTIATE_TEST_SUITE_P(
    Pieces, DropEndToEndLanding,
    ::testing::Values(LandingCase{"OneBrickOverAnEmptyColumn", {{0, 0}}, {}, {{0, 0}}},
                      LandingCase{"OneBrickOnAColumnUpToRing4", {{0, 0}}, {{0, 4}}, {{5, 0}}},
                      LandingCase{"BricksAtDifferentHeightsStopAtTheHighestContact",
                                  {{0, 0}, {0, 1}, {1, 1}},
                                  {{0, 2}, {1, 5}},
                                  {{6, 0}, {6, 1}, {7, 1}}},
                      LandingCase{"AboveTheTopRingIntoTheOverflowStore",
                                  {{0, 0}},
                                  {{0, kRings - 1}},
                                  {{kRings, 0}}}),
    [](const ::testing::TestParamInfo<LandingCase>& info) { return info.param.name; });

TEST(DropEndToEnd, AboveTheTopRingTheGridIsLeftAsItWas) {
    Game game;
    game.AuthorColumn(0, kRings - 1);
    PieceAsset& one = game.Shape("One", {{0, 0}});
    game.Bag({{&one, 1}});
    game.StartLevel(one);
    const std::vector<GridCell> before = game.tower->Grid().Cells();

    game.Tap();
    game.rt.StepSeconds(2.0);

    ASSERT_EQ(game.tower->ExtraPiecesStore().size(), 1u);
    const std::vector<GridCell>& after = game.tower->Grid().Cells();
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < after.size(); ++i) {
        EXPECT_EQ(after[i].brickType, before[i].brickType) << "cell " << i;
        EXPECT_EQ(after[i].brickInstance, before[i].brickInstance) << "cell " << i;
    }
}

TEST(DropEndToEnd, ATapBeforeAnyPieceIsShownCountsNoMoveAndDropsNothing) {
    Game game;
    PieceAsset& one = game.Shape("One", {{0, 0}});
    game.Bag({{&one, 1}});
    EventRecorder<Piece> dropped(game.pieceDropped);
    game.tower->Initialize();
    game.dropper->Initialize();  // the turn has not begun: nothing spawned
    game.rt.Step();

    game.Tap();
    game.rt.StepSeconds(1.0);
    EXPECT_EQ(game.moves.Value(), 0);
    EXPECT_EQ(dropped.Count(), 0);
    EXPECT_TRUE(game.input->TapEnabled());
    EXPECT_EQ(game.tower->Grid().GetHeighestOccupiedRing(), 0);
    EXPECT_TRUE(game.tower->Grid().IsEmptyCell(0, 0));
}

TEST(DropEndToEnd, ADragTurnsTheTowerByWholeColumnsAndThePreviewFollows) {
    Game game;
    game.AuthorColumn(1, 1);
    game.AuthorColumn(2, 3);
    PieceAsset& one = game.Shape("One", {{0, 0}});
    game.Bag({{&one, 1}});
    EventRecorder<int32_t> rotations(game.towerRotate);
    game.StartLevel(one);
    rotations.Clear();
    game.rt.StepSeconds(0.2);
    EXPECT_TRUE(game.GhostOn({0, 0}, {0, 0}));

    // The finger moves right by 0.05 screen widths a frame for 30 frames:
    // 1.5 widths, 45 degrees of drag against 18 degrees per step.
    const float columnAngle = 360.0f / kColumns;
    Vector2 finger(0.3f, 0.9f);
    Input::MousePress(Game::Px(finger));
    game.rt.Step();
    for (int frame = 0; frame < 30; ++frame) {
        finger.x += 0.05f;
        Input::MouseMove(Game::Px(finger));
        game.rt.Step();
        // The committed rotation only ever stands on whole columns.
        const float steps = game.tower->TargetRotation() / columnAngle;
        EXPECT_EQ(steps, std::round(steps)) << "frame " << frame;
    }
    Input::MouseRelease(Game::Px(finger));
    game.rt.Step();

    EXPECT_EQ(game.tower->CenterColumn(), 2);
    EXPECT_EQ(game.tower->TargetRotation(), -2.0f * columnAngle);
    EXPECT_EQ(rotations.Values(), (std::vector<int32_t>{1, 2}));
    // A drag is no tap.
    EXPECT_EQ(game.moves.Value(), 0);
    EXPECT_FALSE(game.dropper->Dropped());

    // The tower settles on the column and the ghost stands on column 2's top,
    // shown again.
    game.rt.StepSeconds(2.0);
    EXPECT_NEAR(game.tower->CurrentRotation(), -2.0f * columnAngle, 0.01f);
    EXPECT_EQ(game.preview->TowerColumn(), 2);
    EXPECT_TRUE(game.GhostOn({0, 0}, {4, 2}));
    EXPECT_EQ(game.preview->InstancedMaterial()->GetFloat(game.preview->opacityId),
              game.preview->opacity);

    // Dropped now, the piece lands where the preview showed it.
    const engine::Ref<BrickInstance> brick = game.dropper->ActivePiece().InstanceAt(0);
    game.Tap();
    game.rt.StepSeconds(2.0);
    ASSERT_TRUE(brick);
    ExpectExactlyInCell(game, *brick, {4, 2});
    GridCell cell;
    ASSERT_TRUE(game.tower->Grid().GetCell(GridCoords(4, 2), cell));
    EXPECT_EQ(cell.brickInstance.Get(), brick.Get());
}

}  // namespace
