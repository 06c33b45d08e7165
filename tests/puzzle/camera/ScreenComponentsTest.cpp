// Components that place objects by the screen or by another object:
// FixedScreenHeight driven frame by frame under the main camera, and
// MoveToPosition's scene binding.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "engine/input/Screen.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "puzzle/camera/FixedScreenHeight.h"
#include "puzzle/camera/MoveToPosition.h"
#include "tests/support/CaseName.h"
#include "tests/support/NearExpect.h"
#include "tests/support/SceneTestKit.h"

namespace {

using engine::Vector3;
using testing_support::ExpectNear;

// World-space tolerance for the plane cases; the checks made in screen pixels use 0.05 instead.
constexpr float kNear = 1e-3f;

// The main camera 10 units behind the origin looking along +z, 60 degrees
// high, on the default 1080 x 1920 screen; the object starts at (3, 0, 2).
class ScreenShot {
  public:
    // The marker is switched off before FixedScreenHeight is added, so a test can still change the
    // camera or the component's fields before the first frame that counts. Each test then calls
    // SetActive(true) itself.
    ScreenShot()
        : camera(rt.Spawn<engine::Camera>("Main Camera")), object(rt.MakeObject("Marker")) {
        camera.GetGameObject().SetTag(engine::Camera::kMainCameraTag);
        camera.GetTransform().SetPosition(Vector3(0, 0, -10));
        camera.SetFieldOfView(60.0f);
        object.GetTransform().SetPosition(Vector3(3, 0, 2));
        object.SetActive(false);
        follower = &object.AddComponent<FixedScreenHeight>();
    }
    Vector3 Position() const { return object.GetTransform().Position(); }

    // Stays ahead of the references below: members initialise in declaration order, and the camera
    // and the marker are made from it.
    testing_support::SceneRuntime rt;
    engine::Camera& camera;
    engine::GameObject& object;
    FixedScreenHeight* follower = nullptr;
};

TEST(FixedScreenHeight, EasesTowardsTheHeightAtItsFractionOfTheScreen) {
    ScreenShot shot;
    shot.object.SetActive(true);
    // 85 % up the screen meets the plane z = 0 at 0.7 x tan 30 x 10.
    const float y = 0.7f * std::tan(30.0f * engine::Mathf::Deg2Rad) * 10.0f;
    shot.rt.Step(1.0 / 60.0);  // half way at sharpness 30
    // Sharpness 30 over 1/60 s covers 30 / 60 = half of the way from (3, 0, 2) to (0, y, 0). All
    // three axes ease, because the goal is the point where the ray through the middle of the
    // screen's width meets the plane.
    ExpectNear(shot.Position(), Vector3(1.5f, y / 2, 1.0f));
    shot.rt.StepFrames(60);
    ExpectNear(shot.Position(), Vector3(0, y, 0));
    // 0.85 x 1920 is 1632 pixels from the bottom; going through the camera's projection checks the
    // result without the tangent used above.
    EXPECT_NEAR(0.85f * 1920.0f, shot.camera.WorldToScreenPoint(shot.Position()).y, 0.05f);
}

struct PlaneCase {
    const char* name;
    Vector3 normal;
    // Signed, in units along `normal`: (0, 0, -1) with 2 puts the plane at z = -2, 8 units in
    // front of the camera, while (0, 0, 1) with 4 puts it at z = 4, 14 units away.
    float distance;
};

// GoogleTest finds this by overload and prints the case's name in its messages instead of the raw
// bytes of the struct.
void PrintTo(const PlaneCase& c, std::ostream* os) { *os << c.name; }

const PlaneCase kPlaneCases[] = {
    {"ThroughTheOrigin", Vector3(0, 0, 1), 0.0f},
    {"FartherAway", Vector3(0, 0, 1), 4.0f},
    {"NearerTheCamera", Vector3(0, 0, 1), -3.0f},
    {"TurnedTowardsTheCamera", Vector3(0, 0, -1), 2.0f},
};

class FixedScreenHeightPlane : public ::testing::TestWithParam<PlaneCase> {};

// The object ends on its plane at planeNormal x planeDistance, where it
// shows at its fraction of the screen height, wherever the plane lies.
TEST_P(FixedScreenHeightPlane, KeepsItsObjectAtItsScreenHeight) {
    const PlaneCase& c = GetParam();
    ScreenShot shot;
    shot.follower->planeNormal = c.normal;
    shot.follower->planeDistance = c.distance;
    // A percentage of the screen height: 70 stands for 0.7 x 1920 = 1344 pixels.
    shot.follower->height = 70.0f;
    shot.object.SetActive(true);
    shot.rt.StepFrames(90);
    const Vector3 at = shot.Position();
    // The normals in the table all lie along z, so the product of the z component and the distance
    // is the plane's whole position.
    EXPECT_NEAR(c.normal.z * c.distance, at.z, kNear);
    EXPECT_NEAR(0.0f, at.x, kNear);
    EXPECT_NEAR(0.7f * 1920.0f, shot.camera.WorldToScreenPoint(at).y, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(FixedScreenHeight, FixedScreenHeightPlane,
                         ::testing::ValuesIn(kPlaneCases), testing_support::CaseName());

struct StayCase {
    const char* name;
    // A plain function pointer is enough because the lambdas in the table capture nothing; they
    // reach the camera and the component through the argument.
    void (*set)(ScreenShot&);
};

void PrintTo(const StayCase& c, std::ostream* os) { *os << c.name; }

// Each case takes away one thing the placement needs: a ray that meets the plane, a plane in front
// of the camera, a normal of usable length, or a camera carrying the main tag.
const StayCase kStayCases[] = {
    {"RayAlongThePlane",
     [](ScreenShot& s) {
         // Turned to look along +x, the camera sends its ray parallel to the plane z = 0.
         s.camera.GetTransform().SetRotation(engine::Quaternion::Euler(0, 90, 0));
     }},
    {"PlaneBehindTheCamera",
     [](ScreenShot& s) { s.camera.GetTransform().SetPosition(Vector3(0, 0, 10)); }},
    {"PlaneWithoutANormal", [](ScreenShot& s) { s.follower->planeNormal = Vector3(0, 0, 1e-6f); }},
    {"NoMainCamera", [](ScreenShot& s) { s.camera.GetGameObject().SetTag(0); }},
};

class FixedScreenHeightStays : public ::testing::TestWithParam<StayCase> {};

TEST_P(FixedScreenHeightStays, LeavesTheObjectWhereItIs) {
    ScreenShot shot;
    GetParam().set(shot);
    shot.object.SetActive(true);
    // One eased frame would already shift the marker visibly, so ten are plenty to show that it
    // stays.
    shot.rt.StepFrames(10);
    ExpectNear(shot.Position(), Vector3(3, 0, 2));
}

INSTANTIATE_TEST_SUITE_P(FixedScreenHeight, FixedScreenHeightStays, ::testing::ValuesIn(kStayCases),
                         testing_support::CaseName());

TEST(MoveToPosition, TakesTheTargetsWorldPosition) {
    testing_support::SceneRuntime rt;
    engine::GameObject& parent = rt.MakeObject("Parent");
    parent.GetTransform().SetPosition(Vector3(1, 2, 3));
    parent.GetTransform().SetRotation(engine::Quaternion::Euler(0, 90, 0));
    auto& mover = rt.SpawnUnder<MoveToPosition>(parent.GetTransform(), "Mover");
    engine::GameObject& target = rt.MakeObject("Target", &parent.GetTransform());
    target.GetTransform().SetLocalPosition(Vector3(0, 0, 5));

    mover.MoveTo(&target.GetTransform());
    ExpectNear(mover.GetTransform().Position(), target.GetTransform().Position());
    // The parent's turn of 90 degrees about y maps the local offset (0, 0, 5) to (5, 0, 0), and
    // (1, 2, 3) is added. The mover has the same parent, so writing the target's world position
    // into its local one would land elsewhere.
    ExpectNear(mover.GetTransform().Position(), Vector3(6, 2, 3));
    // A null target is accepted and leaves the mover at its last position.
    mover.MoveTo(nullptr);
    ExpectNear(mover.GetTransform().Position(), Vector3(6, 2, 3));
}

}  // namespace
