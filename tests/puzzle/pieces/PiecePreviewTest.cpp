// The landing preview: ghosts on the cells where the active piece would land,
// the warning colour above the top ring, fades, rotation and the kinds that
// draw their own preview.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "puzzle/board/Tower.h"
#include "puzzle/bricks/BrickInstance.h"
#include "puzzle/bricks/NormalBrick.h"
#include "puzzle/pieces/Piece.h"
#include "puzzle/pieces/PieceDropper.h"
#include "puzzle/pieces/PiecePreview.h"
#include "tests/puzzle/BoardFixture.h"

namespace {

using puzzle_test::BoardFixture;

constexpr int32_t kColumns = 8;
constexpr int32_t kRings = 10;

// A kind that draws its own preview (as the drill and the press do): no ghost,
// but it hears the fade and the clear with the column it would land in.
class OwnPreviewKind : public NormalBrick {
  public:
    bool ShowDefaultPreview() const override { return false; }
    void OnPreviewFade(float t, Tower*, int32_t gridColumn) override {
        fades.emplace_back(t, gridColumn);
    }
    void OnClearPreview(Tower*, int32_t gridColumn) override { clears.push_back(gridColumn); }

    std::vector<std::pair<float, int32_t>> fades;
    std::vector<int32_t> clears;
};

// An 8-column, 10-ring board with a tower, a dropper and the preview built
// by the board builder; nothing dealt yet.
struct PreviewBoard {
    explicit PreviewBoard(float fadeDuration = 0.0f, float opacity = 0.8f)
        : tower(board.BuildTower()), dropper(board.BuildDropper()) {
        preview = &board.BuildPreview(tower, dropper, fadeDuration);
        preview->opacity = opacity;
    }
    // Builds the level and shows `piece` as the active piece.
    void Start(const Piece& piece) {
        tower.Initialize();
        dropper.Initialize();
        dropper.InsertPiece(piece, true);
    }
    float Opacity() const { return preview->InstancedMaterial()->GetFloat(preview->opacityId); }
    engine::Color Colour() const {
        return preview->InstancedMaterial()->GetColor(preview->colorId);
    }
    std::vector<BrickInstance*> Ghosts() const {
        std::vector<BrickInstance*> ghosts;
        const Piece& piece = preview->PreviewPiece();
        for (std::size_t i = 0; i < piece.Count(); ++i)
            if (BrickInstance* ghost = piece.InstanceAt(i).Get()) ghosts.push_back(ghost);
        return ghosts;
    }
    // Where the ghost of the active piece's local coordinate stands.
    const engine::Transform* GhostAt(GridCoords local) const {
        const int index = preview->PreviewPiece().IndexOf(local);
        if (index < 0) return nullptr;
        const BrickInstance* ghost = preview->PreviewPiece().InstanceAt(index).Get();
        return ghost != nullptr ? &ghost->GetTransform() : nullptr;
    }
    bool GhostOn(GridCoords local, GridCoords cell) const {
        const engine::Transform* ghost = GhostAt(local);
        if (ghost == nullptr) return false;
        engine::Vector3 position;
        engine::Quaternion rotation;
        tower.Grid().GetCellPositionAndRotation(cell, position, rotation);
        return puzzle_test::StandsAt(*ghost, position, rotation);
    }

    BoardFixture board{{kColumns, kRings}};
    Tower& tower;
    PieceDropper& dropper;
    PiecePreview* preview = nullptr;
};

Piece ShapeOf(BoardFixture& board, std::initializer_list<GridCoords> coords) {
    Piece piece(true);
    for (const GridCoords& c : coords) piece.Add(c, &board.normal, nullptr);
    return piece;
}

TEST(PiecePreview, GhostsStandOnTheLandingCellsAndFadeInToTheOpacity) {
    PreviewBoard b(0.1f);
    b.board.AuthorColumn(0, 2);
    b.board.AuthorColumn(1, 5);
    // Contacts 3, 6 and 5: the piece lands on ring 6.
    b.Start(ShapeOf(b.board, {{0, 0}, {0, 1}, {1, 1}}));

    EXPECT_TRUE(b.preview->Active());
    ASSERT_EQ(b.Ghosts().size(), 3u);
    EXPECT_TRUE(b.GhostOn({0, 0}, {6, 0}));
    EXPECT_TRUE(b.GhostOn({0, 1}, {6, 1}));
    EXPECT_TRUE(b.GhostOn({1, 1}, {7, 1}));
    EXPECT_EQ(b.Colour(), engine::Color::white);
    for (BrickInstance* ghost : b.Ghosts()) {
        EXPECT_EQ(ghost->GetTransform().Parent(), &b.preview->GetTransform());
        EXPECT_EQ(ghost->GetTransform().LocalScale(), engine::Vector3(0.99f, 0.99f, 0.99f));
        EXPECT_EQ(ghost->meshFilter->SharedMesh().Get(), b.board.brickMesh.BrickMesh().Get());
        ASSERT_EQ(ghost->meshRenderer->SharedMaterials().size(), 1u);
        EXPECT_EQ(ghost->meshRenderer->SharedMaterial().Get(), b.preview->InstancedMaterial());
    }
    // The preview's own copy: the authored material is never faded.
    EXPECT_NE(b.preview->InstancedMaterial(), &b.board.previewMaterial);

    EXPECT_LT(b.Opacity(), 0.8f);
    b.board.rt.StepSeconds(0.2);
    EXPECT_EQ(b.Opacity(), 0.8f);
    EXPECT_FALSE(b.board.previewMaterial.HasFloat(b.preview->opacityId));
}

struct AlarmCase {
    const char* name;
    int32_t filledTo;  // column 0 is filled from ring 0 up to this ring
    bool tall;         // two bricks stacked, else one
    bool alarm;
};

TEST(PiecePreview, WarningColourWhenAnyGhostLandsAtOrAboveTheTopRing) {
    const AlarmCase cases[] = {
        {"one brick landing on the top ring", kRings - 2, false, false},
        {"one brick landing above it", kRings - 1, false, true},
        {"two bricks, the upper on the top ring", kRings - 3, true, false},
        {"two bricks, the upper above it", kRings - 2, true, true},
    };
    for (const AlarmCase& c : cases) {
        SCOPED_TRACE(c.name);
        PreviewBoard b;
        b.board.AuthorColumn(0, c.filledTo);
        b.Start(c.tall ? ShapeOf(b.board, {{0, 0}, {1, 0}}) : ShapeOf(b.board, {{0, 0}}));
        EXPECT_EQ(b.Colour(), c.alarm ? engine::Color::red : engine::Color::white);
        EXPECT_TRUE(b.GhostOn({0, 0}, {c.filledTo + 1, 0}));
    }
}

TEST(PiecePreview, MovesWithTheTowersRotation) {
    PreviewBoard b;
    b.board.AuthorColumn(1, 3);
    b.Start(ShapeOf(b.board, {{0, 0}}));
    EXPECT_TRUE(b.GhostOn({0, 0}, {0, 0}));

    // A drag to the right turns the tower by one column: column 1 now faces
    // the player, and the ghost sits on its top.
    b.tower.AddRotation(engine::Vector2(1.0f, 0.0f));
    b.board.rt.Step();
    ASSERT_EQ(b.tower.CenterColumn(), 1);
    EXPECT_EQ(b.preview->TowerColumn(), 1);
    EXPECT_TRUE(b.GhostOn({0, 0}, {4, 1}));

    // Unbounded the other way: -1 faces the last column.
    b.board.rt.Step();
    b.tower.AddRotation(engine::Vector2(-1.0f, 0.0f));
    b.board.rt.Step();
    b.board.rt.Step();
    b.tower.AddRotation(engine::Vector2(-1.0f, 0.0f));
    b.board.rt.Step();
    ASSERT_EQ(b.tower.CenterColumn(), -1);
    EXPECT_EQ(b.preview->TowerColumn(), kColumns - 1);
    EXPECT_TRUE(b.GhostOn({0, 0}, {0, kColumns - 1}));
}

TEST(PiecePreview, ASpawnWhileShownKeepsTheGhostAndAHiddenPreviewRedraws) {
    PreviewBoard b(0.1f);
    b.Start(ShapeOf(b.board, {{0, 0}}));
    b.board.rt.StepSeconds(0.2);

    // Still shown: the new piece is not drawn.
    b.dropper.InsertPiece(ShapeOf(b.board, {{0, 0}, {0, 1}}), true);
    EXPECT_EQ(b.preview->PreviewPiece().Count(), 1u);

    // Hidden: it fades out, keeping its ghosts until the next draw.
    b.board.showPreview.Raise(false);
    EXPECT_FALSE(b.preview->Active());
    b.board.rt.StepSeconds(0.2);
    EXPECT_EQ(b.Opacity(), 0.0f);
    EXPECT_EQ(b.board.ghostPool.Count(), 1);

    b.board.showPreview.Raise(true);
    EXPECT_TRUE(b.preview->Active());
    EXPECT_EQ(b.preview->PreviewPiece().Count(), 2u);
    EXPECT_EQ(b.board.ghostPool.Count(), 2);
    b.board.rt.StepSeconds(0.2);
    EXPECT_EQ(b.Opacity(), 0.8f);
}

TEST(PiecePreview, ClearingHandsTheGhostsBackAndHidesThePreview) {
    PreviewBoard b;
    b.Start(ShapeOf(b.board, {{0, 0}, {0, 1}, {0, 2}}));
    const std::vector<BrickInstance*> ghosts = b.Ghosts();
    ASSERT_EQ(b.board.ghostPool.Count(), 3);
    EXPECT_EQ(b.Opacity(), 0.8f);

    b.preview->ClearPreview();
    EXPECT_EQ(b.board.ghostPool.Count(), 0);
    EXPECT_EQ(b.preview->PreviewPiece().Count(), 0u);
    EXPECT_FALSE(b.preview->Active());
    EXPECT_EQ(b.Opacity(), 0.0f);
    for (BrickInstance* ghost : ghosts) {
        EXPECT_FALSE(ghost->Active());
        EXPECT_EQ(ghost->GetTransform().LocalScale(), engine::Vector3::one);
    }
}

TEST(PiecePreview, AKindWithItsOwnPreviewGetsNoGhostButHearsItsColumn) {
    PreviewBoard b;
    auto& own = *b.board.db.Create<OwnPreviewKind>("Drill");
    own.brickPool = &b.board.normalPool;
    Piece piece(true);
    piece.Add({0, 0}, &b.board.normal, nullptr);
    piece.Add({0, 1}, &own, nullptr);
    b.tower.Initialize();
    b.tower.AddRotation(engine::Vector2(1.0f, 0.0f));  // column 1 faces the player
    b.board.rt.Step();
    b.dropper.Initialize();
    b.dropper.InsertPiece(piece, true);

    ASSERT_EQ(b.preview->PreviewPiece().Count(), 2u);
    EXPECT_EQ(b.Ghosts().size(), 1u);
    EXPECT_EQ(b.board.ghostPool.Count(), 1);
    EXPECT_EQ(b.GhostAt({0, 1}), nullptr);
    // At once (no fade duration): out to 0 over the column of the previous
    // placement (facing column 0 before the first), then in to the opacity
    // over the column the drill would go through now.
    EXPECT_EQ(own.fades, (std::vector<std::pair<float, int32_t>>{{0.0f, 1}, {0.8f, 2}}));

    b.preview->ClearPreview();
    EXPECT_EQ(own.clears, (std::vector<int32_t>{2}));
}

TEST(PiecePreview, FadeEasesInAndEndsAtOnceWhenTheOpacityIsAlreadyThere) {
    PreviewBoard b(0.1f);
    b.board.rt.Step();
    engine::Material& material = *b.preview->InstancedMaterial();
    material.SetFloat(b.preview->opacityId, 0.5f);
    const engine::RoutineHandle unchanged = b.preview->StartCoroutine(b.preview->Fade(0.5f));
    EXPECT_FALSE(unchanged.IsRunning());

    material.SetFloat(b.preview->opacityId, 0.0f);
    const engine::RoutineHandle fade = b.preview->StartCoroutine(b.preview->Fade(1.0f));
    // The first step runs at once: t = one frame over the duration, squared.
    const float t = static_cast<float>(testing_support::TestRuntime::kFrame) / 0.1f;
    EXPECT_NEAR(b.Opacity(), t * t, 1e-5f);
    b.board.rt.StepSeconds(0.2);
    EXPECT_EQ(b.Opacity(), 1.0f);
    EXPECT_FALSE(fade.IsRunning());
}

}  // namespace
