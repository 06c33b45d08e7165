// The tower camera driven through whole frames: a spawned piece moves the
// rig and sets the field of view the virtual camera eases to, which the real
// camera behind the brain then shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <ostream>
#include <string>

#include "engine/atoms/Atoms.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "puzzle/board/Tower.h"
#include "puzzle/camera/CameraController.h"
#include "puzzle/pieces/BrickPieceDataEvent.h"
#include "puzzle/pieces/Piece.h"
#include "tests/puzzle/PuzzleTestKit.h"
#include "tests/support/CaseName.h"
#include "tests/support/NearExpect.h"
#include "tests/support/SceneTestKit.h"

namespace {

using engine::Vector3;
using testing_support::ExpectNear;

constexpr float kBrickHeight = 1.5f;
constexpr float kNear = 1e-3f;

// A tower of 10 rings and 8 columns, the camera rig at the origin with the
// tower camera under it at a chosen pitch, and the real camera driven by a
// brain. Settings may be changed until the first Step, which runs Start.
class TowerShot {
  public:
    explicit TowerShot(float pitch = 0.0f)
        : spawned("OnPieceSpawned"),
          tower([this]() -> Tower& {
              puzzle_test::SetBrickGeometry(8, kBrickHeight);
              return rt.Spawn<Tower>("Tower");
          }()),
          rig(rt.MakeObject("CameraRig")),
          controller(rig.AddComponent<CameraController>()),
          view(rt.SpawnUnder<engine::VirtualCamera>(rig.GetTransform(), "TowerCam")),
          camera(rt.Spawn<engine::Camera>("Main Camera")) {
        tower.Grid().Init(10, 8, false);
        camera.GetGameObject().AddComponent<engine::CameraBrain>();
        // Wired while inactive, as a scene builder does; the spawn event is
        // heard once the rig is switched on.
        rig.SetActive(false);
        view.GetTransform().SetLocalRotation(engine::Quaternion::Euler(pitch, 0.0f, 0.0f));
        view.lens.fieldOfView = 60.0f;
        controller.cam = &view;
        controller.onPieceSpawned = &spawned;
        controller.ringHeight = Kelvane::KV_AtomFloatReference(kBrickHeight);
        rig.SetActive(true);
    }

    // Bricks in column 0 from ring 0 up to `topRing`.
    void FillTo(int32_t topRing) {
        for (int32_t ring = 0; ring <= topRing; ++ring)
            tower.Grid().OccupyCell(ring, 0, engine::Ref<BrickType>(&kind), nullptr);
    }
    // Raises the spawn event with a piece at these local rings (column 0).
    void Spawn(std::initializer_list<int32_t> rings) {
        Piece piece(true);
        int32_t column = 0;
        for (int32_t ring : rings) piece.Add(GridCoords(ring, column++), &kind, nullptr);
        spawned.Raise(Piece::Copy(piece));
    }
    Vector3 RigPosition() const { return controller.GetTransform().LocalPosition(); }

    puzzle_test::PlainKind kind;
    BrickPieceDataEvent spawned;
    testing_support::SceneRuntime rt;
    Tower& tower;
    engine::GameObject& rig;
    CameraController& controller;
    engine::VirtualCamera& view;
    engine::Camera& camera;
};

struct EmptyTowerCase {
    const char* name;
    float yOffset;
    float pitch;
    float rigHeight;
    // The computed field of view, then the one held in [40, 80].
    float fov;
    float targetFov;
};

void PrintTo(const EmptyTowerCase& c, std::ostream* os) { *os << c.name; }

const EmptyTowerCase kEmptyTowerCases[] = {
    {"Level", 0.0f, 0.0f, 3.0f, 53.1301f, 53.1301f},
    {"RaisedByTheOffset", 5.0f, 0.0f, 5.0f, 79.6111f, 79.6111f},
    // Looking up would put the rig at 0: held at the lowest height, and
    // the wide view that asks for is held at 80.
    {"LookingUpHeldAtTheLowestHeightAndAtEighty", 0.0f, -30.0f, 3.0f, 95.7392f, 80.0f},
    // Looking down lifts the rig; the narrow view is held at 40.
    {"LookingDownHeldAtForty", 0.0f, 30.0f, 6.0f, 29.3646f, 40.0f},
};

class EmptyTowerFraming : public ::testing::TestWithParam<EmptyTowerCase> {};

TEST_P(EmptyTowerFraming, FramesTheLowestHeightAndHoldsTheFieldOfView) {
    const EmptyTowerCase& c = GetParam();
    TowerShot shot(c.pitch);
    shot.controller.yOffset = c.yOffset;
    shot.rt.Step();
    // No piece yet: the empty value the dropper gives when it has nothing.
    shot.spawned.Raise(Piece());
    ExpectNear(shot.RigPosition(), Vector3(0, c.rigHeight, 6));
    const float s = std::sin(c.pitch * engine::Mathf::Deg2Rad);
    EXPECT_NEAR(c.fov,
                CameraController::FramingFov(std::max(3.0f, c.yOffset), c.rigHeight, 6.0f, s),
                kNear);
    EXPECT_NEAR(c.targetFov, shot.controller.TargetFov(), kNear);
}

INSTANTIATE_TEST_SUITE_P(CameraController, EmptyTowerFraming, ::testing::ValuesIn(kEmptyTowerCases),
                         testing_support::CaseName());

TEST(CameraController, FramesTheTowersTopAndTheSpawnedPiece) {
    TowerShot shot(45.0f);
    shot.controller.offset = 1.0f;
    shot.FillTo(4);
    shot.rt.Step();
    // Tower top 4 x 1.5 = 6, the piece two rings tall: framed height 9; the
    // rig 5 x sin 45 above it.
    shot.Spawn({0, 1});
    ExpectNear(shot.RigPosition(), Vector3(0, 12.5355f, 6));
    EXPECT_NEAR(44.5745f, shot.controller.TargetFov(), kNear);
    EXPECT_EQ(2u, shot.controller.CurrentPiece().Count());

    // A new piece frames again; the tower's highest brick counts, not the
    // number of bricks.
    shot.FillTo(6);
    shot.Spawn({0});
    ExpectNear(shot.RigPosition(), Vector3(0, 9 + 1.5f + 5 * std::sqrt(0.5f), 6));

    // Disabled, it no longer hears the spawns.
    shot.controller.SetEnabled(false);
    shot.FillTo(8);
    shot.Spawn({0});
    ExpectNear(shot.RigPosition(), Vector3(0, 9 + 1.5f + 5 * std::sqrt(0.5f), 6));
}

TEST(CameraController, LensEasesToTheTargetAndTheRealCameraShowsIt) {
    TowerShot shot;
    shot.controller.yOffset = 5.0f;  // target 79.61
    shot.rt.Step();
    shot.spawned.Raise(Piece());
    const float target = shot.controller.TargetFov();

    // A sixth of the way per 1/60 s frame at sharpness 10.
    shot.rt.Step(1.0 / 60.0);
    const float once = 60.0f + (target - 60.0f) / 6.0f;
    EXPECT_NEAR(once, shot.view.lens.fieldOfView, kNear);
    EXPECT_FLOAT_EQ(shot.view.lens.fieldOfView, shot.camera.FieldOfView());
    shot.rt.StepFrames(120);
    EXPECT_NEAR(target, shot.view.lens.fieldOfView, kNear);
    EXPECT_FLOAT_EQ(shot.view.lens.fieldOfView, shot.camera.FieldOfView());
    // Only the field of view is driven.
    EXPECT_FLOAT_EQ(0.3f, shot.view.lens.nearClipPlane);

    // A frame longer than 1 / sharpness lands on the target; none moves it
    // past. Game time stands still at time scale 0.
    shot.controller.yOffset = 0.0f;
    shot.spawned.Raise(Piece());
    shot.rt.Runtime().SetTimeScale(0.0f);
    shot.rt.Step(0.5);
    EXPECT_NEAR(target, shot.view.lens.fieldOfView, kNear);
    shot.rt.Runtime().SetTimeScale(1.0f);
    shot.rt.Step(0.5);
    EXPECT_FLOAT_EQ(shot.controller.TargetFov(), shot.view.lens.fieldOfView);
}

TEST(CameraController, ResetPutsTheRigTheCameraAndTheLensBackAsAtStart) {
    TowerShot shot(30.0f);
    shot.controller.GetTransform().SetPosition(Vector3(0, 4, 6));
    shot.rt.Step();
    EXPECT_FLOAT_EQ(60.0f, shot.controller.StartFov());
    shot.FillTo(7);
    shot.Spawn({0, 1, 2});
    shot.rt.StepFrames(30);
    ASSERT_NE(60.0f, shot.view.lens.fieldOfView);

    shot.controller.ResetCamera();
    ExpectNear(shot.controller.GetTransform().Position(), Vector3(0, 4, 6));
    ExpectNear(shot.view.GetTransform().Position(), Vector3(0, 4, 6));
    EXPECT_FLOAT_EQ(60.0f, shot.view.lens.fieldOfView);
    EXPECT_FLOAT_EQ(60.0f, shot.controller.TargetFov());
    shot.rt.Step();
    EXPECT_FLOAT_EQ(60.0f, shot.camera.FieldOfView());
    ExpectNear(shot.camera.GetTransform().Position(), Vector3(0, 4, 6));
}

struct DegenerateCase {
    const char* name;
    float t, y, d, s;
    float fov;
};

void PrintTo(const DegenerateCase& c, std::ostream* os) { *os << c.name; }

const float kInfinity = std::numeric_limits<float>::infinity();

const DegenerateCase kDegenerateCases[] = {
    // 0 / 0: the rig on the framed point.
    {"RigOnTheFramedPoint", 0.0f, 0.0f, 0.0f, 0.0f, 0.0f},
    {"InfiniteDistance", 3.0f, 3.0f, kInfinity, 0.0f, 0.0f},
    // Arguments past 1 and at -1.
    {"ArgumentAboveOne", 10.0f, 0.0f, 1.0f, 1.0f, 0.0f},
    {"ArgumentMinusOne", -4.0f, -3.0f, 0.0f, 1.0f, 360.0f},
};

class FramingFov : public ::testing::TestWithParam<DegenerateCase> {};

TEST_P(FramingFov, NeverGivesNaN) {
    const DegenerateCase& c = GetParam();
    const float fov = CameraController::FramingFov(c.t, c.y, c.d, c.s);
    EXPECT_FALSE(std::isnan(fov));
    EXPECT_NEAR(c.fov, fov, kNear);
}

INSTANTIATE_TEST_SUITE_P(CameraController, FramingFov, ::testing::ValuesIn(kDegenerateCases),
                         testing_support::CaseName());

TEST(CameraController, RigOnTheFramedPointGetsTheNarrowestViewNotNaN) {
    // No distance from the axis, no lowest height, an empty tower: the
    // framed height and the rig height are both 0.
    TowerShot shot;
    shot.controller.horizontalDistance = 2.0f;
    shot.controller.offset = 2.0f;
    shot.controller.minHeight = 0.0f;
    shot.rt.Step();
    shot.spawned.Raise(Piece());
    EXPECT_FLOAT_EQ(40.0f, shot.controller.TargetFov());
    shot.rt.StepFrames(60);
    EXPECT_FALSE(std::isnan(shot.camera.FieldOfView()));
    EXPECT_NEAR(40.0f, shot.camera.FieldOfView(), kNear);
}

TEST(CameraController, WithoutATowerOrACameraNothingIsFramed) {
    testing_support::SceneRuntime rt;
    engine::LogCapture log;
    BrickPieceDataEvent spawned("OnPieceSpawned");
    engine::GameObject& rig = rt.MakeObject("CameraRig");
    rig.SetActive(false);
    auto& controller = rig.AddComponent<CameraController>();
    controller.onPieceSpawned = &spawned;
    rig.SetActive(true);
    rt.Step();
    EXPECT_EQ(1, log.Count(engine::LogType::Warning,
                           "CameraRig: no virtual camera; the field of view is not driven"));
    spawned.Raise(Piece());
    rt.Step();
    EXPECT_EQ(Vector3(), controller.GetTransform().LocalPosition());
}

}  // namespace
