#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/atoms/Atoms.h"
#include "engine/core/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/routine/Routine.h"
#include "engine/routine/Waits.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Transform.h"
#include "framework/pools/KV_PoolObject.h"
#include "puzzle/bricks/BrickInstance.h"
#include "puzzle/mesh/BrickMeshGenerator.h"
#include "puzzle/pieces/BrickPieceDataEvent.h"
#include "puzzle/board/GridCellEvent.h"
#include "puzzle/bricks/HardBrick.h"
#include "puzzle/bricks/IndestructibleBrick.h"
#include "puzzle/level/LevelData.h"
#include "puzzle/level/LevelDataVariable.h"
#include "puzzle/mesh/MeshVariable.h"
#include "puzzle/bricks/NormalBrick.h"
#include "puzzle/pieces/Piece.h"
#include "puzzle/animation/PieceAnimation.h"
#include "puzzle/board/Tower.h"
#include "tests/puzzle/PuzzleTestKit.h"
#include "tests/support/EventRecorder.h"
#include "tests/support/SceneTestKit.h"

// A level's tower as a scene builder wires it: brick kinds with their pools,
// a level object publishing its data, the tower under its own object with a
// rotating root, and every event the tower raises or hears, each recorded.
namespace tower_test {

using HookLog = std::vector<std::string>;

// A normal kind that writes each board hook it gets to a log, as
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

inline constexpr int kColumns = 12;
inline constexpr int kRings = 8;
inline constexpr float kBrickHeight = 1.5f;

class Board {
  public:
    explicit Board(int32_t poolCapacity = 300)
        : db(engine::AssetDatabase::Current()),
          normalPool(MakePool("NormalPool", "TowerTestBrick", poolCapacity)),
          hardPool(MakePool("HardPool", "TowerTestHardBrick", poolCapacity)),
          goldenPool(MakePool("GoldenPool", "TowerTestGoldenBrick", poolCapacity)),
          brickMesh(*db.Create<MeshVariable>("BrickMeshVariable")),
          generator(*db.Create<BrickMeshGenerator>("BrickMeshGenerator")),
          normal(*db.Create<RecordingBrick>("Normal")),
          hard(*db.Create<HardBrick>("Hard")),
          golden(*db.Create<IndestructibleBrick>("Golden")),
          levelVariable(*db.Create<LevelDataVariable>("LevelDataVariable")),
          startFromBeginning(Make<engine::VoidEvent>("OnStartLevelFromBeginning")),
          applyRules(Make<engine::VoidEvent>("ApplyRulesRequest")),
          towerChange(Make<engine::VoidEvent>("OnTowerChange")),
          piecePlaced(Make<engine::VoidEvent>("OnPiecePlaced")),
          towerRotate(Make<engine::IntEvent>("OnTowerRotate")),
          towerReady(Make<engine::VoidEvent>("OnTowerReady")),
          brickDestroyed(Make<GridCellEvent>("OnBrickDestroyed")),
          drag(Make<engine::Vector2Event>("OnDrag")),
          pieceDropped(Make<BrickPieceDataEvent>("OnPieceDropped")),
          levelObject(rt.MakeObject("Level")),
          level(levelObject.AddComponent<LevelData>()),
          towerObject(rt.MakeObject("Tower")),
          rootObject(rt.MakeObject("Root", &towerObject.GetTransform())),
          loseRingObject(rt.MakeObject("LoseRing", &rootObject.GetTransform())),
          tower(MakeTower()),
          startedFromBeginning(startFromBeginning),
          rulesRequested(applyRules),
          towerChanges(towerChange),
          placements(piecePlaced),
          rotations(towerRotate),
          readies(towerReady),
          destroyed(brickDestroyed) {
        generator.variable = &brickMesh;
        generator.height = Kelvane::KV_AtomFloatReference(kBrickHeight);
        normal.brickPool = &normalPool;
        normal.brickMesh = &brickMesh;
        normal.log = &hooks;
        hard.brickPool = &hardPool;
        golden.brickPool = &goldenPool;
        SetLevel(kRings, kColumns);
        levelVariable.SetValue(engine::Ref<LevelData>(&level));
    }

    // A new authored grid for the level, all empty.
    void SetLevel(int rings, int columns) {
        level.towerGrid.Init(static_cast<uint16_t>(rings), static_cast<uint16_t>(columns), false);
    }
    // Authors `kind` (normal when none) in the level's cells of one column,
    // rings 0 to `topRing`.
    void AuthorColumn(int column, int topRing, BrickType* kind = nullptr) {
        for (int ring = 0; ring <= topRing; ++ring) Author(ring, column, kind);
    }
    void Author(int ring, int column, BrickType* kind = nullptr) {
        level.towerGrid.OccupyCell(ring, column, engine::Ref<BrickType>(kind ? kind : &normal),
                                   nullptr);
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
                                engine::Quaternion::identity, &towerObject.GetTransform());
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

    // The cell pose of the tower's frame.
    static void CellPose(const Tower& tower, int ring, int column, engine::Vector3& position,
                         engine::Quaternion& rotation) {
        tower.Grid().GetCellPositionAndRotation(ring, column, position, rotation);
    }
    bool StandsInCell(const BrickInstance& brick, int ring, int column) const {
        engine::Vector3 position;
        engine::Quaternion rotation;
        CellPose(tower, ring, column, position, rotation);
        const engine::Transform& t = brick.GetTransform();
        const engine::Vector3 d = t.LocalPosition() - position;
        return t.Parent() == &rootObject.GetTransform() &&
               d.x * d.x + d.y * d.y + d.z * d.z < 1e-8f && t.LocalRotation() == rotation;
    }

    // Handed-out brick objects of all three pools.
    int32_t BricksOut() const {
        return ActiveCount(normalPool) + ActiveCount(hardPool) + ActiveCount(goldenPool);
    }
    static int32_t ActiveCount(const Kelvane::KV_PoolObject& pool) {
        return static_cast<int32_t>(pool.ActiveObjects().size());
    }

    testing_support::SceneRuntime rt;
    engine::LogCapture log;
    engine::AssetDatabase& db;
    Kelvane::KV_PoolObject& normalPool;
    Kelvane::KV_PoolObject& hardPool;
    Kelvane::KV_PoolObject& goldenPool;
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
    engine::Vector2Event& drag;
    BrickPieceDataEvent& pieceDropped;
    engine::GameObject& levelObject;
    LevelData& level;
    engine::GameObject& towerObject;
    engine::GameObject& rootObject;
    engine::GameObject& loseRingObject;
    Tower& tower;
    HookLog hooks;
    testing_support::EventRecorder<void> startedFromBeginning;
    testing_support::EventRecorder<void> rulesRequested;
    testing_support::EventRecorder<void> towerChanges;
    testing_support::EventRecorder<void> placements;
    testing_support::EventRecorder<int32_t> rotations;
    testing_support::EventRecorder<void> readies;
    testing_support::EventRecorder<GridCell> destroyed;

  private:
    template <class T>
    T& Make(const char* name) {
        return *db.Create<T>(name);
    }

    Kelvane::KV_PoolObject& MakePool(const std::string& name, const std::string& prefab,
                                     int32_t capacity) {
        puzzle_test::RegisterBrickPrefab(prefab);
        return puzzle_test::MakePool(db, name, prefab, capacity);
    }

    // Wired while inactive, then switched on, as a scene builder does.
    Tower& MakeTower() {
        towerObject.SetActive(false);
        Tower& made = towerObject.AddComponent<Tower>();
        made.levelData = &levelVariable;
        made.brickGenerator = &generator;
        made.root = &rootObject.GetTransform();
        made.loseRing = &loseRingObject.GetTransform();
        made.onStartLevelFromBeginning = &startFromBeginning;
        made.applyRulesRequest = &applyRules;
        made.onTowerChange = &towerChange;
        made.onPiecePlaced = &piecePlaced;
        made.onTowerRotate = &towerRotate;
        made.onTowerReady = &towerReady;
        made.onBrickDestroyed = &brickDestroyed;
        made.onInputDrag = &drag;
        made.dropPieceListener = &pieceDropped;
        towerObject.SetActive(true);
        return made;
    }
};

}  // namespace tower_test
