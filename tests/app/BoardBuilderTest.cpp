// The board builder against the shipped content pack: what the pack authors
// is bound by name, and a board built from it alone runs.
#include <gtest/gtest.h>

#include "app/AssetTypes.h"
#include "app/scenes/BoardBuilder.h"
#include "app/scenes/BoardTurnWiring.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetRegistry.h"
#include "engine/atoms/Atoms.h"
#include "engine/core/Log.h"
#include "puzzle/animation/AnimationCurveVariable.h"
#include "puzzle/animation/PieceAnimation.h"
#include "puzzle/board/Tower.h"
#include "puzzle/input/InputController.h"
#include "puzzle/level/LevelDataVariable.h"
#include "puzzle/mesh/BrickMeshGenerator.h"
#include "puzzle/mesh/MeshVariable.h"
#include "puzzle/pieces/PieceDropper.h"
#include "puzzle/pieces/PiecePreview.h"
#include "puzzle/rules/GameplayRuleEvent.h"
#include "puzzle/rules/GameplayRulesManager.h"
#include "tests/support/SceneTestKit.h"

namespace {

// Loads the shipped pack into a runtime made for each test, so a test may add assets or build a
// board without affecting the next. The tests then compare what BoardAssets and BoardBuilder hold
// with what the database finds under the same names.
class ShippedBoard : public ::testing::Test {
  protected:
    ShippedBoard() {
        // Registered before the load, which has to know the types the pack names. A load error
        // fails the test but doesn't stop it, so the name checks still run and show what is
        // affected.
        app::RegisterAllAssetTypes(engine::AssetRegistry::Current());
        const engine::LoadResult result = db.Load(TOWER_CONTENT_DIR);
        for (const auto& e : result.errors) ADD_FAILURE() << e;
    }

    // Fails when the name isn't in the database. Without that check a missing asset would pass
    // unnoticed: the lookup and the bound field would both be null and compare equal.
    template <class T>
    engine::Ref<T> Named(const char* name) const {
        engine::Ref<T> found = db.Find<T>(name);
        EXPECT_TRUE(found) << name;
        return found;
    }

    // The order of these members matters. They are initialised from top to bottom, and db asks for
    // the current database, so the runtime has to exist first; the constructor's body runs after
    // all three.
    testing_support::SceneRuntime rt;
    engine::LogCapture log;
    engine::AssetDatabase& db = engine::AssetDatabase::Current();
};

// Goes field by field, so a renamed asset or a changed binding fails on the line that names it.
// Field and asset names don't always match: requestStartGameplay, for one, is bound to
// "RequestGameplayStart".
TEST_F(ShippedBoard, EveryAssetThePackAuthorsIsBoundByName) {
    app::BoardAssets assets;
    assets.BindByName(db);

    EXPECT_EQ(assets.levelData, Named<LevelDataVariable>("LevelDataVariable"));
    EXPECT_EQ(assets.brickGenerator, Named<BrickMeshGenerator>("BrickMeshGenerator"));
    EXPECT_EQ(assets.brickMesh, Named<MeshVariable>("BrickMeshVariable"));
    EXPECT_EQ(assets.rotationMultiplier,
              Named<AnimationCurveVariable>("SubdivisionsRotationMultiplier"));
    EXPECT_EQ(assets.startDropAnimation, Named<PieceAnimation>("StartDropAnimation"));
    EXPECT_EQ(assets.pieceDropAnimation, Named<PieceAnimation>("PieceDropAnimation"));
    EXPECT_EQ(assets.spawnAnimation, Named<PieceAnimation>("PieceSpawnAnimation"));
    EXPECT_EQ(assets.despawnAnimation, Named<PieceAnimation>("PieceDespawnAnimation"));
    EXPECT_EQ(assets.onStartLevelFromBeginning,
              Named<engine::VoidEvent>("OnStartLevelFromBeginning"));
    EXPECT_EQ(assets.applyRulesRequest, Named<engine::VoidEvent>("ApplyRulesRequest"));
    EXPECT_EQ(assets.onTowerChange, Named<engine::VoidEvent>("OnTowerChange"));
    EXPECT_EQ(assets.onPiecePlaced, Named<engine::VoidEvent>("OnPiecePlaced"));
    EXPECT_EQ(assets.onTowerRotate, Named<engine::IntEvent>("OnTowerRotate"));
    EXPECT_EQ(assets.onTowerReady, Named<engine::VoidEvent>("OnTowerReady"));
    EXPECT_EQ(assets.onBrickDestroyed, Named<GridCellEvent>("OnBrickDestroyed"));
    EXPECT_EQ(assets.onStartRuleExecution, Named<engine::VoidEvent>("OnStartRuleExecution"));
    EXPECT_EQ(assets.onStartNewTurn, Named<engine::VoidEvent>("OnStartNewTurn"));
    EXPECT_EQ(assets.playRuleRequest, Named<GameplayRuleEvent>("PlayRuleRequest"));
    EXPECT_EQ(assets.playAdditionalRuleRequest,
              Named<GameplayRuleEvent>("PlayAdditionalRuleRequest"));

    EXPECT_EQ(assets.onTap, Named<engine::Vector2Event>("OnTap"));
    EXPECT_EQ(assets.onDrag, Named<engine::Vector2Event>("OnDrag"));
    EXPECT_EQ(assets.requestStartGameplay, Named<engine::VoidEvent>("RequestGameplayStart"));
    EXPECT_EQ(assets.setInputRequest, Named<InputControllerModeEvent>("SetInputRequest"));
    EXPECT_EQ(assets.onPieceDropped, Named<BrickPieceDataEvent>("OnPieceDropped"));
    EXPECT_EQ(assets.onPieceSpawned, Named<BrickPieceDataEvent>("OnPieceSpawned"));
    EXPECT_EQ(assets.showPreviewRequest, Named<engine::BoolEvent>("ShowPreviewRequest"));
    EXPECT_EQ(assets.playerMoves, Named<engine::IntVariable>("PlayerMoves"));
    EXPECT_EQ(assets.gameState, Named<Kelvane::LevelManagement::KV_GameStateVariable>("GameState"));
    EXPECT_EQ(assets.winRequest, Named<engine::VoidEvent>("RequestLevelWin"));
    EXPECT_EQ(assets.loseRequest, Named<engine::VoidEvent>("RequestLevelLose"));
    EXPECT_EQ(assets.previewMaterial, Named<engine::Material>("PreviewMaterial"));
    EXPECT_EQ(assets.previewBrickPool, Named<Kelvane::KV_PoolObject>("PreviewBrickPool"));
}

TEST_F(ShippedBoard, AFieldTheCallerSetIsKept) {
    // A second event of the same type as the pack's ApplyRulesRequest, so an overwrite would show
    // up as a different pointer.
    engine::VoidEvent& own = *db.Create<engine::VoidEvent>("OwnRulesRequest");
    app::BoardAssets assets;
    assets.applyRulesRequest = &own;
    assets.BindByName(db);
    EXPECT_EQ(assets.applyRulesRequest.Get(), &own);
    // Binding must still fill the fields left empty; keeping one preset field doesn't switch it
    // off for the rest.
    EXPECT_TRUE(assets.onTowerChange);
}

// With only what the pack authors, each part is wired to the pack's assets;
// a level start with no level published then builds nothing and the frames
// run.
TEST_F(ShippedBoard, ABoardBuiltFromThePackAloneIsWiredToItAndRuns) {
    app::BoardAssets assets;
    assets.BindByName(db);
    const app::WiredBoard board = app::BoardBuilder(assets).Build();
    // Has to stop the test when a part is missing, because every check below dereferences one.
    ASSERT_TRUE(board.input && board.tower && board.dropper && board.preview && board.rules &&
                board.turns);

    EXPECT_EQ(board.tower->levelData, assets.levelData);
    EXPECT_EQ(board.tower->brickGenerator, assets.brickGenerator);
    EXPECT_EQ(board.tower->pieceDropAnimation, assets.pieceDropAnimation);
    EXPECT_EQ(board.tower->applyRulesRequest, assets.applyRulesRequest);
    EXPECT_EQ(board.dropper->spawnAnimation, assets.spawnAnimation);
    EXPECT_EQ(board.preview->meshes, assets.brickMesh);
    EXPECT_EQ(board.preview->onTowerRotate, assets.onTowerRotate);
    // Turns and rules are compared with the same event, here as endOfTurn and further down as
    // onStartNewTurn. With two different events the two parts would no longer meet.
    EXPECT_EQ(board.turns->endOfTurn, assets.onStartNewTurn);
    EXPECT_EQ(board.rules->applyRulesListener, assets.applyRulesRequest);
    EXPECT_EQ(board.rules->onStartNewTurn, assets.onStartNewTurn);
    EXPECT_EQ(board.rules->playAdditionalRuleListener, assets.playAdditionalRuleRequest);
    // These links join parts of this board to each other, not to assets, so they are compared by
    // object.
    EXPECT_EQ(board.rules->tower.Get(), board.tower.Get());
    EXPECT_EQ(board.turns->rules.Get(), board.rules.Get());
    EXPECT_EQ(board.dropper->onInputTap, assets.onTap);
    // The preview lives in the tower's rotating frame.
    EXPECT_EQ(board.preview->GetTransform().Parent(), board.tower->root.Get());
    EXPECT_EQ(board.tower->loseRing->Parent(), board.tower->root.Get());

    // Nothing has set a level in the bound variable, so this takes the path of a start without
    // one. Ten frames then give the parts time to update with nothing built.
    board.turns->StartLevel();
    rt.StepFrames(10);
    // The idle state after those frames: the dropper counts as dropped, no turn has ended and the
    // grid has no cells.
    EXPECT_TRUE(board.dropper->Dropped());
    EXPECT_EQ(board.turns->TurnsEnded(), 0);
    EXPECT_EQ(board.tower->Grid().CellCount(), 0);
}

}  // namespace
