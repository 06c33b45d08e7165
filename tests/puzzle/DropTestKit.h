#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/atoms/Atoms.h"
#include "engine/core/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Transform.h"
#include "framework/pools/KV_PoolObject.h"
#include "puzzle/bricks/BrickInstance.h"
#include "puzzle/pieces/BrickPieceDataEvent.h"
#include "puzzle/input/InputControllerMode.h"
#include "puzzle/level/LevelData.h"
#include "puzzle/level/LevelDataVariable.h"
#include "puzzle/mesh/MeshVariable.h"
#include "puzzle/bricks/NormalBrick.h"
#include "puzzle/pieces/Piece.h"
#include "puzzle/pieces/PieceAsset.h"
#include "puzzle/pieces/PieceDropper.h"
#include "puzzle/pieces/PiecePreview.h"
#include "puzzle/board/Tower.h"
#include "tests/puzzle/PuzzleTestKit.h"
#include "tests/support/SceneTestKit.h"

// One level's piece supply as a scene builder would wire it: a normal brick
// kind with its pool, a level object publishing its data, the dropper's
// events and move counter. Shapes are piece assets made by code; a dealt
// piece is recognised by its local coordinates.
namespace drop_test {

inline constexpr int kColumns = 8;
inline constexpr int kRings = 10;
inline constexpr float kBrickHeight = 1.5f;

class Supply {
  public:
    explicit Supply(uint64_t seed = 1234)
        : rt(seed),
          db(engine::AssetDatabase::Current()),
          brickPool(MakePool("BrickPool", "DropTestBrick")),
          normal(*db.Create<NormalBrick>("Normal")),
          moves(*db.Create<engine::IntVariable>("PlayerMoves")),
          droppedEvent(*db.Create<BrickPieceDataEvent>("OnPieceDropped")),
          spawnedEvent(*db.Create<BrickPieceDataEvent>("OnPieceSpawned")),
          inputRequest(*db.Create<InputControllerModeEvent>("SetInputRequest")),
          tapEvent(*db.Create<engine::Vector2Event>("OnTap")),
          levelVariable(*db.Create<LevelDataVariable>("CurrentLevel")),
          levelObject(rt.MakeObject("Level")),
          level(levelObject.AddComponent<LevelData>()) {
        puzzle_test::SetBrickGeometry(kColumns, kBrickHeight);
        normal.brickPool = &brickPool;
        level.towerGrid.Init(kRings, kColumns, false);
        levelVariable.SetValue(engine::Ref<LevelData>(&level));
    }

    // A piece asset of `kind` (the normal kind when none) at these local
    // coordinates.
    PieceAsset& Shape(const std::string& name, std::initializer_list<GridCoords> coords,
                      BrickType* kind = nullptr) {
        PieceAsset& asset = *db.Create<PieceAsset>(name);
        Piece piece(true);
        for (const GridCoords& c : coords)
            piece.Add(c, engine::Ref<BrickType>(kind != nullptr ? kind : &normal), nullptr);
        asset.SetPiece(piece);
        shapes_.push_back(&asset);
        return asset;
    }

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

    // A dropper wired to the supply's assets, awake and enabled. The fields
    // are set before the object wakes, as a scene builder does.
    PieceDropper& MakeDropper(const std::string& name = "Dropper") {
        engine::GameObject& object = rt.MakeObject(name);
        object.SetActive(false);
        auto& dropper = object.AddComponent<PieceDropper>();
        dropper.levelData = &levelVariable;
        dropper.onInputTap = &tapEvent;
        dropper.setInputRequest = &inputRequest;
        dropper.onPieceDropped = &droppedEvent;
        dropper.onPieceSpawned = &spawnedEvent;
        dropper.playerMoves = &moves;
        object.SetActive(true);
        return dropper;
    }

    // Handed-out brick objects of the normal kind's pool.
    int32_t BricksOut() const { return brickPool.Count(); }

    testing_support::SceneRuntime rt;
    engine::LogCapture log;
    engine::AssetDatabase& db;
    Kelvane::KV_PoolObject& brickPool;
    NormalBrick& normal;
    engine::IntVariable& moves;
    BrickPieceDataEvent& droppedEvent;
    BrickPieceDataEvent& spawnedEvent;
    InputControllerModeEvent& inputRequest;
    engine::Vector2Event& tapEvent;
    LevelDataVariable& levelVariable;
    engine::GameObject& levelObject;
    LevelData& level;

  protected:
    Kelvane::KV_PoolObject& MakePool(const std::string& name, const std::string& prefab) {
        if (!engine::Prefab(prefab).Exists()) puzzle_test::RegisterBrickPrefab(prefab);
        return puzzle_test::MakePool(db, name, prefab, 200);
    }

  private:
    std::vector<const PieceAsset*> shapes_;
};

// The supply with the board around it: a tower whose rotating root carries
// the landing preview, with the preview's ghost pool, mesh and material and
// the tower's events. Fill the level's grid, then build the parts.
class Board : public Supply {
  public:
    explicit Board(uint64_t seed = 1234)
        : Supply(seed),
          ghostPool(MakePool("GhostPool", "DropTestBrick")),
          meshes(*db.Create<MeshVariable>("Meshes")),
          previewMaterial(*db.Create<engine::Material>("PreviewMaterial")),
          showPreview(*db.Create<engine::BoolEvent>("ShowPreviewRequest")),
          towerRotate(*db.Create<engine::IntEvent>("OnTowerRotate")),
          dragEvent(*db.Create<engine::Vector2Event>("OnDrag")),
          applyRules(*db.Create<engine::VoidEvent>("ApplyRulesRequest")),
          piecePlaced(*db.Create<engine::VoidEvent>("OnPiecePlaced")) {
        meshes.SetBrickMesh(std::make_unique<engine::Mesh>("BrickMesh"));
        previewMaterial.SetColor("_Color", engine::Color(0.5f, 0.5f, 0.5f, 1.0f));
    }

    // Fills column `column` of the level's grid from ring 0 up to `topRing`.
    void FillColumn(int32_t column, int32_t topRing) {
        for (int32_t ring = 0; ring <= topRing; ++ring)
            level.towerGrid.OccupyCell(ring, column, engine::Ref<BrickType>(&normal), nullptr);
    }

    // A tower with a rotating root, wired to the board's events (not yet
    // initialised).
    Tower& MakeTower() {
        engine::GameObject& object = rt.MakeObject("Tower");
        object.SetActive(false);
        engine::GameObject& rootObject = rt.MakeObject("Root", &object.GetTransform());
        auto& tower = object.AddComponent<Tower>();
        tower.levelData = &levelVariable;
        tower.root = &rootObject.GetTransform();
        tower.onInputDrag = &dragEvent;
        tower.dropPieceListener = &droppedEvent;
        tower.onTowerRotate = &towerRotate;
        tower.applyRulesRequest = &applyRules;
        tower.onPiecePlaced = &piecePlaced;
        object.SetActive(true);
        return tower;
    }

    // A landing preview in the tower's rotating frame.
    PiecePreview& MakePreview(Tower& tower, PieceDropper& dropper, float fadeDuration) {
        engine::GameObject& object = rt.MakeObject("Preview", tower.root.Get());
        object.SetActive(false);
        auto& preview = object.AddComponent<PiecePreview>();
        preview.tower = &tower;
        preview.dropper = &dropper;
        preview.previewMaterial = &previewMaterial;
        preview.brickPool = &ghostPool;
        preview.meshes = &meshes;
        preview.fadeDuration = fadeDuration;
        preview.showPreviewRequest = &showPreview;
        preview.onPieceSpawned = &spawnedEvent;
        preview.onTowerRotate = &towerRotate;
        object.SetActive(true);
        return preview;
    }

    Kelvane::KV_PoolObject& ghostPool;
    MeshVariable& meshes;
    engine::Material& previewMaterial;
    engine::BoolEvent& showPreview;
    engine::IntEvent& towerRotate;
    engine::Vector2Event& dragEvent;
    engine::VoidEvent& applyRules;
    engine::VoidEvent& piecePlaced;
};

// Where a brick stands relative to a cell pose of the tower's frame.
inline bool StandsAt(const engine::Transform& brick, const engine::Vector3& position,
                     const engine::Quaternion& rotation, float tolerance = 1e-4f) {
    const engine::Vector3 d = brick.LocalPosition() - position;
    return d.x * d.x + d.y * d.y + d.z * d.z <= tolerance * tolerance &&
           brick.LocalRotation() == rotation;
}

}  // namespace drop_test
