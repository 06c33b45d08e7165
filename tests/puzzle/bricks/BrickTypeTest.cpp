/*
 * Runs three brick kinds (normal, hard and indestructible) through spawning, blows, effects and
 * recycling, using real pools and materials instead of mocks. A fixture builds one small level,
 * and its kinds share one burst pool and one generated mesh but draw bricks from separate pools.
 * The usual path is to spawn a brick under the tower root, play the explosion animation, apply the
 * hit, then recycle the brick and spawn again. Many checks compare object or material pointers,
 * because the pools hand the same objects out again and state from an earlier life must not leak
 * into the next. For a hard brick the animation has to run before the hit, since the animation
 * reads the hits counted so far.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Log.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/SceneManager.h"
#include "framework/pools/KV_PoolObject.h"
#include "puzzle/board/TowerGrid.h"
#include "puzzle/bricks/BrickExplosionFX.h"
#include "puzzle/bricks/BrickInstance.h"
#include "puzzle/bricks/HardBrick.h"
#include "puzzle/bricks/IndestructibleBrick.h"
#include "puzzle/bricks/LevelMaterialData.h"
#include "puzzle/bricks/NormalBrick.h"
#include "puzzle/mesh/BrickMeshGenerator.h"
#include "puzzle/mesh/BrickMeshPack.h"
#include "puzzle/mesh/MeshVariable.h"
#include "tests/puzzle/PuzzleTestKit.h"
#include "tests/support/SceneTestKit.h"

namespace {

using Kelvane::KV_PoolObject;

// Notes what the object looked like when BeforeRecycle ran.
class RecordingBrick : public BrickInstance {
  public:
    // Not owned. It stays null until a test attaches a list, so a brick recycled without one
    // records nothing. The list must outlive any recycle that follows.
    std::vector<std::string>* log = nullptr;

  protected:
    // Whether the object is still active shows the order inside Recycle: a hook that ran after
    // deactivation would log "late" instead.
    void BeforeRecycle() override {
        if (log != nullptr) log->push_back(Active() ? "BeforeRecycle while active" : "late");
    }
};

// The goal, drop and hard colours all differ, so the tint of a burst tells which material it was
// taken from.
const engine::Color kGoalColor(0.1f, 0.2f, 0.3f, 1.0f);
const engine::Color kDropColor(0.9f, 0.8f, 0.7f, 1.0f);
const engine::Color kHardColor(0.4f, 0.4f, 0.4f, 1.0f);

// A board of one level's brick kinds with their pools and materials, on a
// tower of 8 columns whose bricks are 1.5 high between radii 2 and 5.
class BrickKinds : public ::testing::Test {
  protected:
    // The prefabs are registered before the pools because MakePool refers to them by name.
    // RecordingBrick gets a prefab here but no pool; the one test that needs it makes its own.
    BrickKinds() {
        puzzle_test::RegisterBrickPrefab("TestBrick");
        puzzle_test::RegisterBrickPrefab<RecordingBrick>("RecordingBrick");
        puzzle_test::RegisterExplosionPrefab("TestBurst", 2);
        // An empty object is enough here, since the tests look only at how many damage effects are
        // active and where they stand.
        engine::Prefab::Register("TestDamage", []() -> engine::GameObject& {
            return engine::GameObject::Create("TestDamage");
        });
        // These numbers feed the expected values further down: 8 columns select the mesh "pack8",
        // and half of the 1.5 height gives the 0.75 offset of the damage effect.
        puzzle_test::SetBrickGeometry(8, 1.5f);

        brickMesh_ = db_.Create<MeshVariable>("BrickMesh");
        brickMesh_->SetBrickMesh(std::make_unique<engine::Mesh>("generated"));
        burstPool_ = &MakePool("BurstPool", "TestBurst", 100);
        damagePool_ = &MakePool("DamagePool", "TestDamage", 100);

        goal_ = MakeMaterial("Goal", kGoalColor);
        drop_ = MakeMaterial("Drop", kDropColor);
        auto themed = db_.Create<LevelMaterialData>("Theme");
        themed->goalNormal = goal_;
        themed->dropNormal = drop_;

        normal_ = db_.Create<NormalBrick>("Normal");
        Fill(*normal_, MakePool("NormalPool", "TestBrick", 100));
        normal_->materialData = themed;
        normal_->defaultMaterial = goal_;

        // Both looks share one colour, so the tests tell intact from broken by material pointer,
        // and the burst tint is the same whichever look the brick wears.
        intact_ = MakeMaterial("Intact", kHardColor);
        broken_ = MakeMaterial("Broken", kHardColor);
        hard_ = db_.Create<HardBrick>("Hard");
        Fill(*hard_, MakePool("HardPool", "TestBrick", 100));
        hard_->damageFxPool = damagePool_;
        hard_->intactMaterial = intact_;
        hard_->brokenMaterial = broken_;

        golden_ = MakeMaterial("Golden", engine::Color::yellow);
        indestructible_ = db_.Create<IndestructibleBrick>("Indestructible");
        Fill(*indestructible_, MakePool("GoldenPool", "TestBrick", 100));
        indestructible_->material = golden_;

        tower_ = &runtime_.MakeObject("TowerRoot").GetTransform();
    }

    KV_PoolObject& MakePool(const std::string& name, const char* from, int32_t capacity) {
        return puzzle_test::MakePool(db_, name, from, capacity);
    }

    engine::Ref<engine::Material> MakeMaterial(const std::string& name,
                                               const engine::Color& color) {
        engine::Ref<engine::Material> material = db_.Create<engine::Material>(name);
        material->SetColor("_Brick_Color", color);
        return material;
    }

    // Sets the fields the three kinds have in common. The burst pool is shared, so its count
    // covers bursts from every kind in a test, while each kind gets its own brick pool and can be
    // counted alone.
    void Fill(BaseNormalBrick& kind, KV_PoolObject& pool) {
        kind.brickPool = &pool;
        kind.explosionPool = burstPool_;
        kind.brickMesh = brickMesh_;
    }

    // For tests that expect a brick. A reference cannot express "none", so the tests of a refused
    // spawn call SpawnBrick directly and compare with null. The default pose is 3 up the tower's
    // axis with no turn, which the effect positions below build on.
    BrickInstance& Spawn(BrickType& kind, BrickRole role = BrickRole::Goal) {
        BrickInstance* brick =
            kind.SpawnBrick(role, engine::Vector3(0, 3, 0), engine::Quaternion::identity, tower_);
        EXPECT_NE(brick, nullptr);
        return *brick;
    }

    // Gives the bare pointer so that tests can compare which material the brick wears, not merely
    // what that material contains.
    static engine::Material* Shared(BrickInstance& brick) {
        return brick.meshRenderer->SharedMaterial().Get();
    }

    // Members are destroyed in reverse order, so the assets go first, then the log capture, and
    // the scene runtime last. Moving this line would change what still exists while the others are
    // torn down.
    testing_support::SceneRuntime runtime_;
    engine::LogCapture log_;
    engine::AssetDatabase db_;
    engine::Ref<MeshVariable> brickMesh_;
    KV_PoolObject* burstPool_ = nullptr;
    KV_PoolObject* damagePool_ = nullptr;
    engine::Ref<engine::Material> goal_, drop_, intact_, broken_, golden_;
    engine::Ref<NormalBrick> normal_;
    engine::Ref<HardBrick> hard_;
    engine::Ref<IndestructibleBrick> indestructible_;
    engine::Transform* tower_ = nullptr;
};

TEST_F(BrickKinds, AnswerTheBoardsQuestionsByKind) {
    struct Case {
        const char* name;
        BrickType* kind;
        bool canBeDestroyed;
        bool countsAsObjective;
        engine::Material* editorMaterial;
    };
    // Being destroyable and counting as an objective are separate answers: the hard brick can be
    // destroyed and still does not count.
    const Case cases[] = {
        {"Normal", normal_.Get(), true, true, goal_.Get()},
        {"Hard", hard_.Get(), true, false, intact_.Get()},
        {"Indestructible", indestructible_.Get(), false, false, golden_.Get()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.kind->CanBeDestroyed(), c.canBeDestroyed);
        EXPECT_EQ(c.kind->CountsAsObjectiveBrick(), c.countsAsObjective);
        EXPECT_TRUE(c.kind->ShowDefaultPreview());
        EXPECT_EQ(c.kind->MaterialForEditor(), c.editorMaterial);
        EXPECT_EQ(c.kind->pointsValue, 1);
    }
}

TEST_F(BrickKinds, PooledSpawnPlacesTheBrickUnderTheParentWithTheLevelMesh) {
    // The first life leaves a different role and a scale of 3 on the object. Without these
    // leftovers the checks below would pass even if the spawn reset nothing.
    BrickInstance& first = Spawn(*normal_, BrickRole::Drop);
    first.GetTransform().SetLocalScale(engine::Vector3(3, 3, 3));
    first.Recycle();

    const engine::Quaternion turned = engine::Quaternion::AngleAxis(45.0f, engine::Vector3::up);
    BrickInstance* brick =
        normal_->SpawnBrick(BrickRole::Goal, engine::Vector3(0, 4.5f, 0), turned, tower_);
    // The remaining checks mean something only on the reused object, so the test stops here if the
    // pool gave another one.
    ASSERT_EQ(brick, &first) << "the pool hands the returned brick out again";
    EXPECT_TRUE(brick->Active());
    EXPECT_EQ(brick->GetTransform().Parent(), tower_);
    EXPECT_EQ(brick->GetTransform().LocalPosition(), engine::Vector3(0, 4.5f, 0));
    EXPECT_EQ(brick->GetTransform().LocalRotation(), turned);
    EXPECT_EQ(brick->GetTransform().LocalScale(), engine::Vector3::one);
    EXPECT_EQ(brick->role, BrickRole::Goal);
    EXPECT_EQ(brick->pool.Get(), normal_->brickPool.Get());
    EXPECT_EQ(brick->meshFilter->SharedMesh().Get(), brickMesh_->BrickMesh().Get());
    EXPECT_EQ(brick->meshRenderer->SharedMaterials().size(), 1u);
}

TEST_F(BrickKinds, MeshPackGivesTheMeshForTheCurrentColumnCount) {
    auto pack = db_.Create<BrickMeshPack>("Pack");
    // This vector owns the meshes and the pack is given plain pointers, so it has to live until
    // the last check on the brick's mesh.
    std::vector<std::unique_ptr<engine::Mesh>> meshes;
    for (int i = 0; i < BrickMeshPack::kMeshCount; ++i) {
        // The name carries the column count: index 0 is "pack6", so the fixture's 8 columns must
        // lead to index 2, "pack8".
        meshes.push_back(std::make_unique<engine::Mesh>("pack" + std::to_string(i + 6)));
        pack->meshes[static_cast<std::size_t>(i)] = meshes.back().get();
    }
    normal_->meshPack = pack;
    normal_->useMeshPack = true;
    BrickInstance& brick = Spawn(*normal_);
    EXPECT_EQ(brick.meshFilter->SharedMesh()->Name(), "pack8");
}

TEST_F(BrickKinds, NormalBrickTakesTheThemeMaterialOfItsRole) {
    struct Case {
        BrickRole role;
        engine::Material* expected;
    };
    for (const Case& c : {Case{BrickRole::Drop, drop_.Get()}, Case{BrickRole::Goal, goal_.Get()}}) {
        BrickInstance& brick = Spawn(*normal_, c.role);
        EXPECT_EQ(Shared(brick), c.expected);
        EXPECT_EQ(brick.role, c.role);
    }
}

TEST_F(BrickKinds, LightUpSetsTheClampedHighlightOnTheBricksOwnMaterial) {
    struct Case {
        float t;
        float expected;
    };
    // The values go down as well as up, which shows that each call sets the slider outright: after
    // 1.7 is clamped to 1, -0.2 brings it back to 0. Exact comparison works because 0, 0.25 and 1
    // have exact float forms.
    const Case cases[] = {{1.7f, 1.0f}, {-0.2f, 0.0f}, {0.25f, 0.25f}, {1.0f, 1.0f}};
    BrickInstance& brick = Spawn(*normal_, BrickRole::Goal);
    for (const Case& c : cases) {
        normal_->LightUpAnimation(c.t, &brick);
        EXPECT_EQ(Shared(brick)->GetFloat("_Change_Color_Slider"), c.expected) << c.t;
    }
    // The first highlight gives this brick a material of its own. Writing to the shared theme
    // material would light up every brick that wears it.
    EXPECT_TRUE(brick.meshRenderer->IsOwnMaterial(0));
    EXPECT_FALSE(goal_->HasFloat("_Change_Color_Slider")) << "the theme material is not touched";
    EXPECT_EQ(Shared(brick)->GetColor("_Brick_Color"), kGoalColor);

    // The next life of the object starts from the kind's material again.
    brick.Recycle();
    BrickInstance& again = Spawn(*normal_, BrickRole::Goal);
    ASSERT_EQ(&again, &brick);
    EXPECT_EQ(Shared(again), goal_.Get());
}

TEST_F(BrickKinds, RecycledBrickLightsUpInItsEarlierCopyRestoredToTheKindsMaterial) {
    BrickInstance& brick = Spawn(*normal_, BrickRole::Goal);
    normal_->LightUpAnimation(0.8f, &brick);
    // Kept only to compare addresses later, so that reuse of the copy can be told apart from a
    // second copy with equal contents.
    const engine::Material* copy = Shared(brick);
    brick.Recycle();

    BrickInstance& again = Spawn(*normal_, BrickRole::Goal);
    ASSERT_EQ(&again, &brick);
    normal_->LightUpAnimation(0.25f, &again);
    EXPECT_EQ(Shared(again), copy) << "the copy's storage is used again";
    // Builds what a brand new copy would hold after one highlight of 0.25. Comparing the full
    // float and colour sets catches a leftover 0.8 as well as any extra property from the earlier
    // life.
    engine::Material fresh(*goal_);
    fresh.SetFloat("_Change_Color_Slider", 0.25f);
    EXPECT_EQ(Shared(again)->Name(), goal_->Name() + " (Instance)");
    EXPECT_EQ(Shared(again)->ShaderName(), fresh.ShaderName());
    EXPECT_EQ(Shared(again)->Floats(), fresh.Floats());
    EXPECT_EQ(Shared(again)->Colors(), fresh.Colors());
}

TEST_F(BrickKinds, ExplosionIsABurstAtTheSegmentCentreTintedWithTheBrickColour) {
    engine::Transform& tower = *tower_;
    // Moving and turning the tower makes world and local poses differ, so an effect placed with
    // local values would miss. The brick's world position becomes (10, 3, 0).
    tower.SetPosition(engine::Vector3(10, 0, 0));
    tower.SetRotation(engine::Quaternion::AngleAxis(90.0f, engine::Vector3::up));
    BrickInstance& brick = Spawn(*normal_, BrickRole::Drop);

    normal_->ExplosionAnimation(&brick);
    const auto effects = burstPool_->ActiveObjects();
    ASSERT_EQ(effects.size(), 1u);
    const engine::Transform& effect = effects[0]->GetTransform();
    // 3.5 is halfway between the radii 2 and 5. The quarter turn carries that offset from +z to
    // +x, so the burst belongs at about (13.5, 3, 0).
    const engine::Vector3 expected = brick.GetTransform().Position() +
                                     brick.GetTransform().Rotation() * engine::Vector3(0, 0, 3.5f);
    EXPECT_LT(engine::Vector3::Distance(effect.Position(), expected), 1e-4f);
    EXPECT_LT(engine::Quaternion::Angle(effect.Rotation(), brick.GetTransform().Rotation()), 0.01f);
    const BrickExplosionFX* fx = effects[0]->GetComponent<BrickExplosionFX>();
    ASSERT_EQ(fx->fragments.size(), 2u);
    for (const auto& fragment : fx->fragments) EXPECT_EQ(fragment->Main().StartColor(), kDropColor);
    EXPECT_TRUE(fx->mainSystem->IsPlaying()) << "a pooled effect plays as it wakes";
}

TEST_F(BrickKinds, BurstGoesBackToItsPoolOncePlayedOutAndALoopingOneStays) {
    struct Case {
        const char* name;
        bool loop;
        int32_t activeAfterPlaying;
    };
    const Case cases[] = {{"played once", false, 0}, {"looping", true, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts back the burst left by the previous case, so that exactly one is active after the
        // next explosion.
        burstPool_->RecycleAll();
        BrickInstance& brick = Spawn(*normal_, BrickRole::Drop);
        normal_->ExplosionAnimation(&brick);
        const auto effects = burstPool_->ActiveObjects();
        ASSERT_EQ(effects.size(), 1u);
        BrickExplosionFX& fx = *effects[0]->GetComponent<BrickExplosionFX>();
        // Set in both cases, because the pooled effect is reused and would otherwise keep the loop
        // setting of the case before.
        for (engine::ParticleSystem* system : {fx.mainSystem.Get(), fx.fragments[1].Get()})
            system->Main().SetLoop(c.loop);
        // The test burst emits for five seconds and its particles live five more.
        runtime_.StepSeconds(9.5);
        // Emission and particle life add up to ten seconds: at 9.5 the burst must still be out,
        // and at 10.5 a burst that does not loop must be back.
        EXPECT_EQ(burstPool_->Count(), 1) << "still playing";
        runtime_.StepSeconds(1.0);
        EXPECT_EQ(burstPool_->Count(), c.activeAfterPlaying);

        // Active plus inactive is the number of objects the pool holds. After a single play the
        // returned burst is reused and the sum stays the same; a looping one is still out, so the
        // next explosion needs one more object.
        const int32_t copies = burstPool_->debugCount() + burstPool_->debugInactivesCount();
        normal_->ExplosionAnimation(&brick);
        EXPECT_EQ(burstPool_->debugCount() + burstPool_->debugInactivesCount(),
                  copies + (c.loop ? 1 : 0))
            << "a returned burst is handed out again";
        // The reference is still good after the return, because the pool keeps the object. The
        // burst played once has been started again, and the looping one never stopped.
        EXPECT_TRUE(fx.mainSystem->IsPlaying());
    }
}

// The board's order for a ring clear: the explosion animation, then the hit.
TEST_F(BrickKinds, HardBrickTakesTwoBlowsAndBurstsOnTheDestroyingOne) {
    BrickInstance& brick = Spawn(*hard_);
    EXPECT_EQ(Shared(brick), intact_.Get());
    EXPECT_EQ(brick.Hits(), 0);

    struct Blow {
        bool destroys;
        int hits;
        engine::Material* look;
        int damageEffects;
        int bursts;
    };
    // At the first blow the animation sees 0 hits, swaps to the broken look and plays a damage
    // effect; the hit then counts 1 and returns false. At the second it sees 1 hit and plays the
    // burst instead, so the damage count stays at 1; the hit counts 2 and returns true.
    const Blow blows[] = {
        {false, 1, broken_.Get(), 1, 0},
        {true, 2, broken_.Get(), 1, 1},
    };
    for (const Blow& blow : blows) {
        SCOPED_TRACE(blow.hits);
        hard_->ExplosionAnimation(&brick);
        EXPECT_EQ(hard_->HitForDestroy(&brick, GridCoords(0, 0), nullptr), blow.destroys);
        EXPECT_EQ(brick.Hits(), blow.hits);
        EXPECT_EQ(Shared(brick), blow.look);
        EXPECT_EQ(damagePool_->Count(), blow.damageEffects);
        EXPECT_EQ(burstPool_->Count(), blow.bursts);
    }
    EXPECT_TRUE(HardBrick::IsBroken(brick));
    const auto bursts = burstPool_->ActiveObjects();
    ASSERT_EQ(bursts.size(), 1u);
    EXPECT_EQ(bursts[0]->GetComponent<BrickExplosionFX>()->fragments[0]->Main().StartColor(),
              kHardColor);
}

TEST_F(BrickKinds, HardBrickDamageEffectSitsOnTheMiddleOfTheOuterFace) {
    BrickInstance& brick = Spawn(*hard_);
    brick.GetTransform().SetLocalRotation(
        engine::Quaternion::AngleAxis(90.0f, engine::Vector3::up));
    hard_->ExplosionAnimation(&brick);
    const auto effects = damagePool_->ActiveObjects();
    // The offset is half the brick height, 0.75, and the outer radius, 5. The brick's origin lies
    // at its lower edge, so the height comes to 3 + 0.75 = 3.75.
    ASSERT_EQ(effects.size(), 1u);
    // Brick at (0, 3, 0) turned a quarter: (0, 0.75, 5) lands on +x.
    EXPECT_LT(engine::Vector3::Distance(effects[0]->GetTransform().Position(),
                                        engine::Vector3(5.0f, 3.75f, 0.0f)),
              1e-4f);
}

// The two calls have separate jobs: HitForDestroy only counts and answers, while the change of
// look belongs to ExplosionAnimation. Skipping the animation therefore leaves the intact material
// on, but the second hit still destroys.
TEST_F(BrickKinds, HardBrickHitAloneCountsButKeepsTheLook) {
    BrickInstance& brick = Spawn(*hard_);
    EXPECT_FALSE(hard_->HitForDestroy(&brick, GridCoords(0, 0), nullptr));
    EXPECT_EQ(brick.Hits(), 1);
    EXPECT_EQ(Shared(brick), intact_.Get());
    EXPECT_FALSE(HardBrick::IsBroken(brick));
    EXPECT_TRUE(hard_->HitForDestroy(&brick, GridCoords(0, 0), nullptr));
}

TEST_F(BrickKinds, HardBrickRestoredWithHitsShowsTheBrokenLookAtOnce) {
    struct Case {
        int32_t hits;
        engine::Material* look;
        bool nextHitDestroys;
    };
    // Setting the count through the kind also picks the look, as no animation plays for hits taken
    // earlier. From 0 the next hit makes 1 and the brick stays; from 1 it makes 2 and destroys.
    const Case cases[] = {{0, intact_.Get(), false}, {1, broken_.Get(), true}};
    for (const Case& c : cases) {
        BrickInstance& brick = Spawn(*hard_);
        hard_->SetHits(&brick, c.hits);
        EXPECT_EQ(brick.Hits(), c.hits);
        EXPECT_EQ(Shared(brick), c.look) << c.hits;
        EXPECT_EQ(hard_->HitForDestroy(&brick, GridCoords(0, 0), nullptr), c.nextHitDestroys);
    }
    // A fresh hard brick starts intact with no hits whatever its last life held.
    BrickInstance& reused = Spawn(*hard_);
    // Set on the instance and not through the kind, so only the stored count changes. The next
    // spawn has to clear it, or the reused brick would begin with two blows already taken.
    reused.SetHits(2);
    reused.Recycle();
    BrickInstance& fresh = Spawn(*hard_);
    ASSERT_EQ(&fresh, &reused);
    EXPECT_EQ(fresh.Hits(), 0);
    EXPECT_EQ(Shared(fresh), intact_.Get());
}

TEST_F(BrickKinds, IndestructibleBrickNeverBreaks) {
    BrickInstance& brick = Spawn(*indestructible_);
    EXPECT_EQ(Shared(brick), golden_.Get());
    // Five blows go well past the two that finish a hard brick, and the hit count still stays at
    // 0.
    for (int blow = 0; blow < 5; ++blow) {
        indestructible_->ExplosionAnimation(&brick);
        EXPECT_FALSE(indestructible_->HitForDestroy(&brick, GridCoords(0, 0), nullptr));
    }
    EXPECT_FALSE(indestructible_->CanBeDestroyed());
    EXPECT_TRUE(brick.Active());
    EXPECT_EQ(brick.Hits(), 0);
}

TEST_F(BrickKinds, OtherKindsKeepTheHitsOfThePooledObject) {
    BrickInstance& brick = Spawn(*normal_);
    // Unlike a hard brick, a normal one does not clear the count on spawn. The value survives
    // recycling, and a normal brick gives it no meaning.
    brick.SetHits(3);
    brick.Recycle();
    EXPECT_EQ(Spawn(*normal_).Hits(), 3);
    normal_->SetHits(&brick, 0);
    EXPECT_EQ(brick.Hits(), 3) << "SetHits means nothing to a normal brick";
}

// A brick leaves the board by going back to its pool: the object is kept
// (inactive) and handed out again, never destroyed and never made anew.
TEST_F(BrickKinds, DestroyedBrickGoesBackToItsPoolAndIsReused) {
    KV_PoolObject& pool = *hard_->brickPool;
    BrickInstance& brick = Spawn(*hard_);
    // This handle tests false once the object is destroyed, which is how the check after the
    // recycle tells a pooled object from a lost one.
    const engine::Ref<engine::GameObject> object(&brick.GetGameObject());
    hard_->ExplosionAnimation(&brick);
    hard_->HitForDestroy(&brick, GridCoords(0, 0), nullptr);
    hard_->ExplosionAnimation(&brick);
    ASSERT_TRUE(hard_->HitForDestroy(&brick, GridCoords(0, 0), nullptr));

    brick.Recycle();
    // Lets a few frames pass so that a destruction put off to a later point in the frame would
    // have happened before the check.
    runtime_.StepFrames(3);
    ASSERT_TRUE(object) << "recycled, not destroyed";
    EXPECT_FALSE(object->ActiveSelf());
    EXPECT_EQ(pool.Count(), 0);
    EXPECT_EQ(pool.debugInactivesCount(), 1);

    BrickInstance& next = Spawn(*hard_);
    EXPECT_EQ(&next.GetGameObject(), object.Get());
    EXPECT_EQ(pool.Count(), 1);
    EXPECT_EQ(pool.debugInactivesCount(), 0);
}

TEST_F(BrickKinds, RecycleRunsBeforeRecycleFirstAndLeavesUnpooledBricksAlone) {
    std::vector<std::string> calls;
    BrickInstance& loose = puzzle_test::MakeBrickObject("loose");
    // This brick did not come from a pool, so it has nowhere to return to and Recycle must leave
    // it active.
    loose.Recycle();
    EXPECT_TRUE(loose.Active());

    normal_->brickPool = &MakePool("RecordingPool", "RecordingBrick", 10);
    // The pool decides the concrete type: SpawnBrick returns the base pointer, and the cast
    // confirms that the prefab's own subclass came through.
    auto* brick = dynamic_cast<RecordingBrick*>(&Spawn(*normal_));
    ASSERT_NE(brick, nullptr);
    brick->log = &calls;
    brick->Recycle();
    // Comparing the whole list also shows that the hook ran exactly once.
    EXPECT_EQ(calls, std::vector<std::string>{"BeforeRecycle while active"});
    EXPECT_FALSE(brick->Active());
    EXPECT_EQ(normal_->brickPool->Count(), 0);
}

// Two cells must never name one brick object: a full brick pool gives no
// brick rather than taking one back from the board.
TEST_F(BrickKinds, FullBrickPoolNeverTakesABrickOffTheBoard) {
    // Room for two bricks against three cells, so the third spawn is the one that finds the pool
    // full.
    KV_PoolObject& small = MakePool("SmallPool", "TestBrick", 2);
    // Checked beforehand so that the false found after the spawns can only come from SpawnBrick
    // having switched the takeover off.
    ASSERT_TRUE(small.AllowRecyclingActiveObjectsWhenFull()) << "pools take over by default";
    normal_->brickPool = &small;

    // Fill a ring of three cells the way the tower does: spawn, then occupy.
    TowerGrid grid;
    grid.Init(1, 3, false);
    for (int32_t column = 0; column < 3; ++column) {
        engine::Vector3 position;
        engine::Quaternion rotation;
        grid.GetCellPositionAndRotation(0, column, position, rotation);
        BrickInstance* brick = normal_->SpawnBrick(BrickRole::Goal, position, rotation, tower_);
        // For the third column the brick is null. The cell is still filled in with its kind, and
        // its instance stays empty.
        grid.OccupyCell(0, column, normal_, brick);
    }
    BrickInstance* a = grid.GetCell(0, 0).brickInstance.Get();
    BrickInstance* b = grid.GetCell(0, 1).brickInstance.Get();
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    EXPECT_FALSE(grid.GetCell(0, 2).brickInstance) << "no brick rather than one already placed";
    // The first cell's brick still has the rotation of column 0. Had the third spawn taken it
    // over, it would now carry the pose of column 2.
    EXPECT_EQ(a->GetTransform().LocalRotation(), engine::Quaternion::identity);
    EXPECT_TRUE(a->Active());
    EXPECT_TRUE(b->Active());
    EXPECT_FALSE(small.AllowRecyclingActiveObjectsWhenFull());
    // Exactly one error: the two spawns that succeeded log nothing, and the refused one reports
    // itself once.
    EXPECT_EQ(log_.CountContaining(engine::LogType::Error,
                                   "Normal: the brick pool \"SmallPool\" gave no brick"),
              1);

    // Once a brick leaves the board the pool has one to give again.
    b->Recycle();
    EXPECT_EQ(&Spawn(*normal_), b);
}

TEST_F(BrickKinds, SpawnWithoutAUsablePoolGivesNoneAndSaysWhy) {
    struct Case {
        const char* name;
        KV_PoolObject* pool;
        const char* message;
    };
    // Created straight from the database and not through MakePool, so it has no template to copy
    // from.
    KV_PoolObject& untemplated = *db_.Create<KV_PoolObject>("NoTemplate");
    engine::Prefab::Register(
        "Bare", []() -> engine::GameObject& { return engine::GameObject::Create("Bare"); });
    KV_PoolObject& bare = MakePool("BarePool", "Bare", 5);
    // Each row fails one step later than the row before: no pool at all, a pool that yields no
    // object, and a pool whose object lacks the brick component.
    const Case cases[] = {
        {"no pool", nullptr, "Normal: no brick pool"},
        {"no template", &untemplated, "gave no brick"},
        {"no BrickInstance", &bare, "carries no BrickInstance"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case so that the count of 1 belongs to this spawn alone.
        log_.Clear();
        normal_->brickPool = c.pool;
        EXPECT_EQ(normal_->SpawnBrick(BrickRole::Goal, engine::Vector3::zero,
                                      engine::Quaternion::identity, tower_),
                  nullptr);
        EXPECT_EQ(log_.CountContaining(engine::LogType::Error, c.message), 1);
    }
    // The spawn did take an object out before finding it unusable. Leaving it active would use up
    // one of the pool's five places on each attempt.
    EXPECT_EQ(bare.Count(), 0) << "an object that is not a brick goes straight back";
}

}  // namespace
