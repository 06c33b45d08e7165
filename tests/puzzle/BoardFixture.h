#pragma once

// The one board fixture of the tests and the benchmarks: a level of a chosen
// size with its brick kinds, pools and shared assets, whose parts (tower,
// dropper, landing preview, touch input, points, turn wiring) are built by
// the product's board builder, alone or all together.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "app/scenes/BoardBuilder.h"
#include "app/scenes/BoardTurnWiring.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/atoms/Atoms.h"
#include "engine/core/Log.h"
#include "engine/input/Screen.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Transform.h"
#include "framework/pools/KV_PoolObject.h"
#include "puzzle/animation/PieceAnimation_Drop.h"
#include "puzzle/board/GridCellEvent.h"
#include "puzzle/board/Tower.h"
#include "puzzle/bricks/BrickInstance.h"
#include "puzzle/bricks/HardBrick.h"
#include "puzzle/bricks/IndestructibleBrick.h"
#include "puzzle/bricks/NormalBrick.h"
#include "puzzle/input/InputController.h"
#include "puzzle/input/InputControllerMode.h"
#include "puzzle/level/LevelData.h"
#include "puzzle/level/LevelDataVariable.h"
#include "puzzle/mesh/BrickMeshGenerator.h"
#include "puzzle/mesh/MeshVariable.h"
#include "puzzle/pieces/BrickPieceDataEvent.h"
#include "puzzle/pieces/Piece.h"
#include "puzzle/pieces/PieceAsset.h"
#include "puzzle/pieces/PieceDropper.h"
#include "puzzle/pieces/PiecePreview.h"
#include "puzzle/points/PointsManager.h"
#include "puzzle/points/PointsSettings.h"
#include "puzzle/rules/GameplayRuleEvent.h"
#include "puzzle/rules/GameplayRulesManager.h"
#include "tests/puzzle/PuzzleTestKit.h"
#include "tests/support/SceneTestKit.h"

namespace puzzle_test {

using HookLog = std::vector<std::string>;

// A normal kind that writes each board hook it gets to `log`, when set, as
// "<hook> (ring,column)", then does what a normal brick does.
class RecordingBrick : public NormalBrick {
  public:
    HookLog* log = nullptr;

    void InitBrick(BrickInstance* brick, GridCoords coords, Tower* tower) override {
        Write("Init", coords);
        NormalBrick::InitBrick(brick, coords, tower);
    }
    void OnBeforeBrickDrop(BrickInstance* brick, GridCoords local, Tower* tower) override {
        Write("BeforeDrop", local);
        NormalBrick::OnBeforeBrickDrop(brick, local, tower);
    }
    void OnBrickDropped(BrickInstance* brick, GridCoords coords, Tower* tower) override {
        Write("Dropped", coords);
        NormalBrick::OnBrickDropped(brick, coords, tower);
    }
    void OnBrickDestroy(BrickInstance* brick, GridCoords coords, Tower* tower) override {
        Write("Destroy", coords);
        NormalBrick::OnBrickDestroy(brick, coords, tower);
    }

  private:
    void Write(const char* hook, GridCoords coords) {
        if (log != nullptr) log->push_back(std::string(hook) + " " + coords.ToString());
    }
};

struct BoardSize {
    int32_t columns = 8;
    int32_t rings = 10;
};

struct BoardOptions {
    // The runtime's random seed: it decides the dealing order.
    uint64_t seed = 1234;
    // Of every brick pool; 0 sizes them to the board (a full grid, the
    // overflow above it and the shown piece).
    int32_t poolCapacity = 0;
};

// One level of `size` with the assets its board is wired to: normal, hard
// and golden kinds with their pools, the brick mesh generator and variable,
// a level object publishing its data (an empty grid), the ghost pool and
// material of the landing preview, and every shared event. The assets the
// content pack ships are named as the pack names them and bound by name;
// the others are handed to the builder in `assets`. Author the level, then
// build the parts: each is wired while inactive, then switched on.
class BoardFixture {
  public:
    static constexpr float kBrickHeight = 1.5f;

    using Options = BoardOptions;

    explicit BoardFixture(BoardSize boardSize, Options options = {})
        : size(boardSize),
          rt(options.seed),
          db(engine::AssetDatabase::Current()),
          normalPool(MakePool("NormalBrickPool", options.poolCapacity)),
          hardPool(MakePool("HardBrickPool", options.poolCapacity)),
          goldenPool(MakePool("IndestructibleBrickPool", options.poolCapacity)),
          ghostPool(MakePool("PreviewBrickPool", options.poolCapacity)),
          brickMesh(Make<MeshVariable>("BrickMeshVariable")),
          generator(Make<BrickMeshGenerator>("BrickMeshGenerator")),
          normal(Make<RecordingBrick>("NormalBrick")),
          hard(Make<HardBrick>("HardBrick")),
          golden(Make<IndestructibleBrick>("IndestructibleBrick")),
          levelVariable(Make<LevelDataVariable>("LevelDataVariable")),
          startFromBeginning(Make<engine::VoidEvent>("OnStartLevelFromBeginning")),
          applyRules(Make<engine::VoidEvent>("ApplyRulesRequest")),
          towerChange(Make<engine::VoidEvent>("OnTowerChange")),
          piecePlaced(Make<engine::VoidEvent>("OnPiecePlaced")),
          towerRotate(Make<engine::IntEvent>("OnTowerRotate")),
          towerReady(Make<engine::VoidEvent>("OnTowerReady")),
          brickDestroyed(Make<GridCellEvent>("OnBrickDestroyed")),
          ruleExecutionStarted(Make<engine::VoidEvent>("OnStartRuleExecution")),
          newTurn(Make<engine::VoidEvent>("OnStartNewTurn")),
          playRule(Make<GameplayRuleEvent>("PlayRuleRequest")),
          playAdditionalRule(Make<GameplayRuleEvent>("PlayAdditionalRuleRequest")),
          ringDestroyed(Make<engine::VoidEvent>("OnRingDestroyed")),
          pointsSettings(Make<PointsSettings>("PointsSettings")),
          levelLoaded(Make<engine::VoidEvent>("OnLevelLoaded")),
          gameplayEnd(Make<engine::VoidEvent>("OnGameplayEnd")),
          tap(Make<engine::Vector2Event>("OnTap")),
          drag(Make<engine::Vector2Event>("OnDrag")),
          inputRequest(Make<InputControllerModeEvent>("SetInputRequest")),
          pieceDropped(Make<BrickPieceDataEvent>("OnPieceDropped")),
          pieceSpawned(Make<BrickPieceDataEvent>("OnPieceSpawned")),
          showPreview(Make<engine::BoolEvent>("ShowPreviewRequest")),
          moves(Make<engine::IntVariable>("PlayerMoves")),
          previewMaterial(Make<engine::Material>("PreviewMaterial")),
          fall(Make<PieceAnimation_Drop>("Fall")),
          levelObject(rt.MakeObject("Level")),
          level(levelObject.AddComponent<LevelData>()) {
        // The brick geometry a level build publishes, for parts that place
        // bricks before any tower is built.
        SetBrickGeometry(size.columns, kBrickHeight);
        generator.variable = &brickMesh;
        generator.height = Kelvane::KV_AtomFloatReference(kBrickHeight);
        normal.brickPool = &normalPool;
        normal.brickMesh = &brickMesh;
        hard.brickPool = &hardPool;
        golden.brickPool = &goldenPool;
        previewMaterial.SetColor("_Color", engine::Color(0.5f, 0.5f, 0.5f, 1.0f));
        SetLevel(size.rings, size.columns);
        levelVariable.SetValue(engine::Ref<LevelData>(&level));

        // A quick, even fall, for BuildBoard.
        fall.fallDuration = 0.5f;
        fall.ringDelay = 0.2f;
        fall.spawnOffset = 6.0f;
        fall.randomness = 0.0f;
        fall.squishDuration = 0.1f;
        fall.squishIntensity = 0.2f;

        assets.BindByName(db);
        assets.onTap = &tap;
        assets.onDrag = &drag;
        assets.setInputRequest = &inputRequest;
        assets.onPieceDropped = &pieceDropped;
        assets.onPieceSpawned = &pieceSpawned;
        assets.showPreviewRequest = &showPreview;
        assets.playerMoves = &moves;
        assets.previewMaterial = &previewMaterial;
        assets.previewBrickPool = &ghostPool;
    }

    // Authoring the level ------------------------------------------------------------

    // A new authored grid for the level, all empty.
    void SetLevel(int32_t rings, int32_t columns) {
        level.towerGrid.Init(static_cast<uint16_t>(rings), static_cast<uint16_t>(columns), false);
    }
    // Authors `kind` (normal when none) in one cell, or in one column from
    // ring 0 up to `topRing`.
    void Author(int32_t ring, int32_t column, BrickType* kind = nullptr) {
        level.towerGrid.OccupyCell(
            ring, column, engine::Ref<BrickType>(kind != nullptr ? kind : &normal), nullptr);
    }
    void AuthorColumn(int32_t column, int32_t topRing, BrickType* kind = nullptr) {
        for (int32_t ring = 0; ring <= topRing; ++ring) Author(ring, column, kind);
    }

    // A piece asset of `kind` (the normal kind when none) at these local
    // coordinates. A dealt piece is recognised by its coordinates (ShapeOf).
    PieceAsset& Shape(const std::string& name, std::initializer_list<GridCoords> coords,
                      BrickType* kind = nullptr) {
        PieceAsset& asset = Make<PieceAsset>(name);
        Piece piece(true);
        for (const GridCoords& c : coords)
            piece.Add(c, engine::Ref<BrickType>(kind != nullptr ? kind : &normal), nullptr);
        asset.SetPiece(piece);
        shapes_.push_back(&asset);
        return asset;
    }
    // The level's bag: each shape with its count per cycle.
    void Bag(std::initializer_list<std::pair<PieceAsset*, int32_t>> entries) {
        for (const auto& [asset, count] : entries)
            level.pieceAssetsBag[engine::Ref<PieceAsset>(asset)] = count;
    }
    // The name of the shape whose coordinates the piece has, "" for a piece
    // without entries, "?" for none of them.
    std::string ShapeOf(const Piece& piece) const {
        if (piece.Count() == 0) return "";
        for (const PieceAsset* shape : shapes_)
            if (*shape->GetPiece().localCoords == *piece.localCoords) return shape->Name();
        return "?";
    }

    // Building the parts ------------------------------------------------------------

    // A builder of `assets` as they are now.
    app::BoardBuilder Builder() const { return app::BoardBuilder(assets); }
    Tower& BuildTower() const { return Builder().BuildTower(); }
    PieceDropper& BuildDropper(const std::string& name = "PieceDropper") const {
        return Builder().BuildDropper(nullptr, name);
    }
    PiecePreview& BuildPreview(Tower& tower, PieceDropper& dropper, float fadeDuration) const {
        PiecePreview& preview = Builder().BuildPreview(tower, dropper);
        preview.fadeDuration = fadeDuration;
        return preview;
    }
    // The whole board on a 1080 x 1920 screen, dropping pieces with `fall`;
    // the shown piece hangs two rings above the tower's top ring.
    app::WiredBoard BuildBoard(float fadeDuration) {
        engine::Screen::SetResolution(1080, 1920);
        app::BoardAssets wired = assets;
        wired.pieceDropAnimation = &fall;
        const app::WiredBoard board = app::BoardBuilder(wired).Build();
        board.dropper->GetTransform().SetLocalPosition(
            engine::Vector3(0.0f, static_cast<float>(size.rings + 2) * kBrickHeight, 0.0f));
        board.preview->fadeDuration = fadeDuration;
        return board;
    }

    // Handed-out brick objects of the three kinds' pools.
    int32_t BricksOut() const { return normalPool.Count() + hardPool.Count() + goldenPool.Count(); }

    const BoardSize size;
    testing_support::SceneRuntime rt;
    engine::LogCapture log;
    engine::AssetDatabase& db;
    Kelvane::KV_PoolObject& normalPool;
    Kelvane::KV_PoolObject& hardPool;
    Kelvane::KV_PoolObject& goldenPool;
    Kelvane::KV_PoolObject& ghostPool;
    MeshVariable& brickMesh;
    BrickMeshGenerator& generator;
    RecordingBrick& normal;
    HardBrick& hard;
    IndestructibleBrick& golden;
    LevelDataVariable& levelVariable;
    engine::VoidEvent& startFromBeginning;
    engine::VoidEvent& applyRules;
    engine::VoidEvent& towerChange;
    engine::VoidEvent& piecePlaced;
    engine::IntEvent& towerRotate;
    engine::VoidEvent& towerReady;
    GridCellEvent& brickDestroyed;
    engine::VoidEvent& ruleExecutionStarted;
    engine::VoidEvent& newTurn;
    GameplayRuleEvent& playRule;
    GameplayRuleEvent& playAdditionalRule;
    engine::VoidEvent& ringDestroyed;
    PointsSettings& pointsSettings;
    engine::VoidEvent& levelLoaded;
    engine::VoidEvent& gameplayEnd;
    engine::Vector2Event& tap;
    engine::Vector2Event& drag;
    InputControllerModeEvent& inputRequest;
    BrickPieceDataEvent& pieceDropped;
    BrickPieceDataEvent& pieceSpawned;
    engine::BoolEvent& showPreview;
    engine::IntVariable& moves;
    engine::Material& previewMaterial;
    PieceAnimation_Drop& fall;
    engine::GameObject& levelObject;
    LevelData& level;
    // What the builder wires the parts to; change a field before building.
    app::BoardAssets assets;

  private:
    template <class T>
    T& Make(const std::string& name) {
        return *db.Create<T>(name);
    }
    // Plain brick objects; the ghosts are the same.
    Kelvane::KV_PoolObject& MakePool(const std::string& name, int32_t capacity) {
        static const char* const kPrefab = "BoardTestBrick";
        if (!engine::Prefab(kPrefab).Exists()) RegisterBrickPrefab(kPrefab);
        const int32_t cells = size.columns * size.rings;
        return puzzle_test::MakePool(db, name, kPrefab, capacity > 0 ? capacity : 2 * cells + 64);
    }

    std::vector<const PieceAsset*> shapes_;
};

// The whole board built and wired, as the main scene has it.
class BoardGame : public BoardFixture {
  private:
    // First, so the parts below are taken from it once it is built.
    app::WiredBoard parts_;

  public:
    explicit BoardGame(BoardSize boardSize, float fadeDuration = 0.1f, Options options = {})
        : BoardFixture(boardSize, options), parts_(BuildBoard(fadeDuration)) {}

    InputController* const input = parts_.input.Get();
    Tower* const tower = parts_.tower.Get();
    PieceDropper* const dropper = parts_.dropper.Get();
    PiecePreview* const preview = parts_.preview.Get();
    GameplayRulesManager* const rules = parts_.rules.Get();
    PointsManager* const points = parts_.points.Get();
    app::BoardTurnWiring* const turns = parts_.turns.Get();
};

// Where a brick stands relative to a cell pose of the tower's frame.
inline bool StandsAt(const engine::Transform& brick, const engine::Vector3& position,
                     const engine::Quaternion& rotation, float tolerance = 1e-4f) {
    const engine::Vector3 d = brick.LocalPosition() - position;
    return d.x * d.x + d.y * d.y + d.z * d.z <= tolerance * tolerance &&
           brick.LocalRotation() == rotation;
}

}  // namespace puzzle_test
