#pragma once

// The board fixture with the special brick kinds and their rules: bombs,
// drills, explosive bricks (two kind assets), presses and the golden brick
// collection, on a tower built by the product's board builder, with a rule
// manager whose additional rules are played as the manager plays them.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Connection.h"
#include "engine/core/Runtime.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/routine/Routine.h"
#include "engine/routine/Waits.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Transform.h"
#include "framework/pools/KV_PoolObject.h"
#include "puzzle/animation/AnimationCurveVariable.h"
#include "puzzle/animation/PieceAnimation.h"
#include "puzzle/animation/PieceAnimation_RingExplosion.h"
#include "puzzle/board/Tower.h"
#include "puzzle/bricks/BrickExplosionFX.h"
#include "puzzle/bricks/BrickInstance.h"
#include "puzzle/bricks/LevelMaterialData.h"
#include "puzzle/bricks/special/BombBrick.h"
#include "puzzle/bricks/special/DrillBrick.h"
#include "puzzle/bricks/special/DrillBrickInstance.h"
#include "puzzle/bricks/special/ExplosiveBrick.h"
#include "puzzle/bricks/special/ExplosiveBrickInstance.h"
#include "puzzle/bricks/special/PressBrick.h"
#include "puzzle/pieces/Piece.h"
#include "puzzle/rules/GameplayRuleEvent.h"
#include "puzzle/rules/GameplayRulesManager.h"
#include "puzzle/rules/special/AddRule_BombExplosion.h"
#include "puzzle/rules/special/AddRule_DrillDrop.h"
#include "puzzle/rules/special/AddRule_ExplosiveBrickChain.h"
#include "puzzle/rules/special/AddRule_GoldenBrickDestruction.h"
#include "puzzle/rules/special/AddRule_PressBrickDrop.h"
#include "tests/puzzle/BoardFixture.h"
#include "tests/puzzle/PuzzleTestKit.h"

namespace puzzle_test {

// Plays an additional rule when it asks, the way the rule manager does:
// its execution runs as a routine on the manager.
class AdditionalRulePlayer {
  public:
    AdditionalRulePlayer(GameplayRuleEvent& event, GameplayRulesManager& manager, Tower& tower)
        : manager_(&manager), tower_(&tower) {
        listening_ +=
            event.Connect(GameplayRuleEvent::Handler::Member<&AdditionalRulePlayer::Play>(this));
    }

    // How often a rule asked to be played.
    int plays = 0;

  private:
    void Play(const engine::Ref<GameplayRule>& rule) {
        ++plays;
        if (GameplayRule* played = rule.Get())
            manager_->StartCoroutine(played->ExecuteRule(manager_, tower_, nullptr));
    }

    GameplayRulesManager* manager_;
    Tower* tower_;
    engine::Connections listening_;
};

// A move that takes `frames` frames and then leaves each brick exactly on
// its cell; it notes every target it was played to.
class PlaceAfterFrames : public PieceAnimation {
  public:
    int frames = 3;
    std::vector<GridCoords> targets;

  protected:
    engine::Routine PlayAnimation(Data&, Piece piece, GridCoords target, bool, Tower* tower,
                                  BrickCallback) override {
        targets.push_back(target);
        for (int i = 0; i < frames; ++i) co_await engine::NextFrame();
        for (std::size_t i = 0; i < piece.Count() && tower != nullptr; ++i) {
            BrickInstance* brick = piece.InstanceAt(i).Get();
            if (brick == nullptr) continue;
            const GridCoords cell = tower->Grid().NormalizeColumn(target + piece.LocalCoordsAt(i));
            engine::Vector3 position;
            engine::Quaternion rotation;
            tower->Grid().GetCellPositionAndRotation(cell, position, rotation);
            brick->GetTransform().SetLocalPosition(position);
            brick->GetTransform().SetLocalRotation(rotation);
        }
    }
};

// A brick removed with events: its cell and the frame it went in.
struct Destroyed {
    BrickType* kind;
    BrickInstance* brick;
    int64_t frame;
};

// A level of `size` with every kind of the board fixture plus the special
// kinds, their rules (each asking to be played through `playAdditional`),
// their pools and materials, a built tower and a rule manager playing the
// rules.
class SpecialBoard : public BoardFixture {
  public:
    static constexpr float kDrillScale6 = 0.6f;
    static constexpr float kDrillScale20 = 1.3f;
    static inline const engine::Color kAnvilColor{0.3f, 0.6f, 0.9f, 1.0f};

    explicit SpecialBoard(BoardSize boardSize, Options options = {})
        : BoardFixture(boardSize, options),
          playAdditional(Make<GameplayRuleEvent>("PlayAdditionalRule")),
          burstPool(MakeSpecialPool("SpecialBurstPool", "SpecialTestBurst")),
          bombPool(MakeSpecialPool("BombBrickPool", "SpecialTestBrick")),
          drillPool(MakeSpecialPool("DrillBrickPool", "DrillTestBrick")),
          explosivePool(MakeSpecialPool("ExplosiveBrickPool", "ExplosiveTestBrick")),
          pressPool(MakeSpecialPool("PressBrickPool", "SpecialTestBrick")),
          bombMaterial(Make<engine::Material>("BombMaterial")),
          drillMaterial(Make<engine::Material>("DrillMaterial")),
          explosiveMaterial(Make<engine::Material>("ExplosiveMaterial")),
          anvilMaterial(Make<engine::Material>("AnvilMaterial")),
          anvilJointMaterial(Make<engine::Material>("AnvilJointMaterial")),
          bombScale(Make<AnimationCurveVariable>("BombLightUpScale")),
          ringExplosion(Make<PieceAnimation_RingExplosion>("BombRingExplosion")),
          bomb(Make<BombBrick>("BombBrick")),
          drill(Make<DrillBrick>("DrillBrick")),
          explosive(Make<ExplosiveBrick>("ExplosiveBrick")),
          otherExplosive(Make<ExplosiveBrick>("OtherExplosiveBrick")),
          press(Make<PressBrick>("PressBrick")),
          bombRule(Make<AddRule_BombExplosion>("BombExplosion")),
          drillRule(Make<AddRule_DrillDrop>("DrillDrop")),
          chainRule(Make<AddRule_ExplosiveBrickChain>("ExplosiveBrickChain")),
          goldenRule(Make<AddRule_GoldenBrickDestruction>("GoldenBrickDestruction")),
          pressRule(Make<AddRule_PressBrickDrop>("PressBrickDrop")),
          tower(BuildTower()),
          manager(rt.Spawn<GameplayRulesManager>("Rules")),
          player(playAdditional, manager, tower) {
        listening_ += brickDestroyed.Connect(
            GridCellEvent::Handler::Lambda(this, [this](const GridCell& cell) {
                destroyed.push_back(
                    {cell.brickType.Get(), cell.brickInstance.Get(), engine::Time::FrameCount()});
            }));
        // Materials for the plain kinds too, so every brick can be lit up.
        auto& theme = Make<LevelMaterialData>("SpecialTheme");
        theme.goalNormal = &Make<engine::Material>("GoalMaterial");
        theme.dropNormal = &Make<engine::Material>("DropMaterial");
        normal.materialData = &theme;
        hard.intactMaterial = &Make<engine::Material>("HardMaterial");
        hard.brokenMaterial = &Make<engine::Material>("BrokenMaterial");
        golden.material = &Make<engine::Material>("GoldenMaterial");

        bombMaterial.SetColor("_Brick_Color", engine::Color(0.9f, 0.1f, 0.1f, 1.0f));
        anvilMaterial.SetColor("_Brick_Color", kAnvilColor);
        bombScale.keys = {{0.0f, 1.0f}, {1.0f, 1.5f}};

        // A quick ring explosion: every brick bursts within a fifth of a
        // second.
        ringExplosion.duration = 0.2f;
        ringExplosion.brickDuration = 0.5f;

        bomb.brickPool = &bombPool;
        bomb.bombMaterial = &bombMaterial;
        bomb.rule = &bombRule;
        bomb.explosionPool = &burstPool;
        bomb.lightUpScaleCurve = &bombScale;

        drill.brickPool = &drillPool;
        drill.explosionPool = &burstPool;
        drill.drillDropRule = &drillRule;
        drill.drillMaterial = &drillMaterial;

        for (ExplosiveBrick* kind : {&explosive, &otherExplosive}) {
            kind->brickPool = &explosivePool;
            kind->material = &explosiveMaterial;
            kind->rule = &chainRule;
            kind->brickMesh = &brickMesh;
            kind->explosionPool = &burstPool;
        }

        press.brickPool = &pressPool;
        press.explosionPool = &burstPool;
        press.brickMesh = &brickMesh;
        press.anvilMaterial = &anvilMaterial;
        press.anvilJointMaterial = &anvilJointMaterial;
        press.pressDropRule = &pressRule;

        bombRule.type = &bomb;
        bombRule.brickExplosion = &ringExplosion;
        drillRule.type = &drill;
        chainRule.explosiveType = &explosive;
        goldenRule.goldenType = &golden;
        pressRule.type = &press;
        for (AdditionalRule* rule : std::initializer_list<AdditionalRule*>{
                 &bombRule, &drillRule, &chainRule, &goldenRule, &pressRule})
            rule->playAdditionalRuleEvent = &playAdditional;
    }

    // A player's piece of `kind` at these local coordinates, its bricks
    // spawned (role Drop) high above the tower.
    Piece PlayerPiece(const std::vector<GridCoords>& coords, BrickType& kind) {
        Piece piece(true);
        for (const GridCoords& c : coords) {
            BrickInstance* brick =
                kind.SpawnBrick(BrickRole::Drop, engine::Vector3(0.0f, 100.0f, 0.0f),
                                engine::Quaternion::identity, &tower.GetTransform());
            piece.Add(c, engine::Ref<BrickType>(&kind), engine::Ref<BrickInstance>(brick));
        }
        return piece;
    }
    // Drops one brick of `kind` into the tower's grid column `column` (the
    // tower faces column 0), as the player's drop does.
    void DropInto(int32_t column, BrickType& kind) {
        tower.DropPiece(PlayerPiece({GridCoords(0, column)}, kind));
    }

    const GridCell& CellAt(int32_t ring, int32_t column) const {
        return tower.Grid().GetCell(ring, column);
    }
    BrickInstance* BrickAt(int32_t ring, int32_t column) const {
        return CellAt(ring, column).brickInstance.Get();
    }
    BrickType* KindAt(int32_t ring, int32_t column) const {
        return CellAt(ring, column).brickType.Get();
    }

    // Steps frames until `rule` is no longer executing; the frames stepped.
    int StepUntilIdle(const AdditionalRule& rule, int limit = 600) {
        return StepUntil([&rule] { return !rule.Executing(); }, limit);
    }
    // Steps frames until `done` holds, at most `limit` frames; the frames
    // stepped.
    template <class Done>
    int StepUntil(Done done, int limit = 600) {
        int frames = 0;
        while (!done() && frames < limit) {
            rt.Step();
            ++frames;
        }
        return frames;
    }

    GameplayRuleEvent& playAdditional;
    Kelvane::KV_PoolObject& burstPool;
    Kelvane::KV_PoolObject& bombPool;
    Kelvane::KV_PoolObject& drillPool;
    Kelvane::KV_PoolObject& explosivePool;
    Kelvane::KV_PoolObject& pressPool;
    engine::Material& bombMaterial;
    engine::Material& drillMaterial;
    engine::Material& explosiveMaterial;
    engine::Material& anvilMaterial;
    engine::Material& anvilJointMaterial;
    AnimationCurveVariable& bombScale;
    PieceAnimation_RingExplosion& ringExplosion;
    BombBrick& bomb;
    DrillBrick& drill;
    ExplosiveBrick& explosive;
    ExplosiveBrick& otherExplosive;
    PressBrick& press;
    AddRule_BombExplosion& bombRule;
    AddRule_DrillDrop& drillRule;
    AddRule_ExplosiveBrickChain& chainRule;
    AddRule_GoldenBrickDestruction& goldenRule;
    AddRule_PressBrickDrop& pressRule;
    Tower& tower;
    GameplayRulesManager& manager;
    AdditionalRulePlayer player;
    // Every brick removed with events, in order.
    std::vector<Destroyed> destroyed;

    // The removed bricks of one kind.
    int DestroyedOf(const BrickType& kind) const {
        int count = 0;
        for (const Destroyed& entry : destroyed)
            if (entry.kind == &kind) ++count;
        return count;
    }

  private:
    template <class T>
    T& Make(const std::string& name) {
        return *db.Create<T>(name);
    }

    Kelvane::KV_PoolObject& MakeSpecialPool(const std::string& name, const std::string& prefab) {
        RegisterSpecialPrefabs();
        return puzzle_test::MakePool(db, name, prefab, 2 * size.columns * size.rings + 64);
    }

    // The special bricks' templates: a plain brick, a drill with its body
    // and an explosive brick with its light strip; and a burst with one
    // fragment.
    void RegisterSpecialPrefabs() {
        if (engine::Prefab("SpecialTestBrick").Exists()) return;
        RegisterBrickPrefab("SpecialTestBrick");
        RegisterExplosionPrefab("SpecialTestBurst", 1);
        engine::Prefab::Register("DrillTestBrick", []() -> engine::GameObject& {
            engine::GameObject& object = engine::GameObject::Create("DrillTestBrick");
            auto& drillBrick = AddBrickParts<DrillBrickInstance>(object);
            drillBrick.body =
                &engine::GameObject::Create("Body", object.GetTransform()).GetTransform();
            drillBrick.scale6 = kDrillScale6;
            drillBrick.scale20 = kDrillScale20;
            return object;
        });
        engine::Ref<engine::Material> led = Make<engine::Material>("LedMaterial");
        engine::Prefab::Register("ExplosiveTestBrick", [led]() -> engine::GameObject& {
            engine::GameObject& object = engine::GameObject::Create("ExplosiveTestBrick");
            auto& explosiveBrick = AddBrickParts<ExplosiveBrickInstance>(object);
            engine::GameObject& strip = engine::GameObject::Create("Led", object.GetTransform());
            auto& renderer = strip.AddComponent<engine::MeshRenderer>();
            renderer.SetSharedMaterial(led);
            explosiveBrick.ledRenderer = &renderer;
            return object;
        });
    }

    engine::Connections listening_;
};

// The value `property` of the renderer's own material (made on first use);
// -1 when it has none.
inline float OwnFloat(engine::Renderer& renderer, int32_t property) {
    const engine::Ref<engine::Material> own = renderer.GetMaterial();
    return own ? own->GetFloat(property) : -1.0f;
}
inline float OwnFloat(BrickInstance& brick, int32_t property) {
    return OwnFloat(*brick.meshRenderer, property);
}
// The value `property` of the light strip's own material.
inline float StripValue(ExplosiveBrickInstance& brick, int32_t property) {
    return OwnFloat(*brick.ledRenderer, property);
}

}  // namespace puzzle_test
