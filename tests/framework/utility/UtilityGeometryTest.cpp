/*
 * Checks the geometry helpers of KV_Utility against values worked out by hand: vector and colour
 * edits, plane angles, rotation limits, rectangles, layer masks, collider bounds, capsule casts,
 * launch speed and viewport size. Most are pure functions called directly. Tests that need
 * components, the screen or random numbers first create a SceneRuntime, which must exist before
 * anything is spawned. A last test covers the Camera projection itself, from world to screen and
 * back.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/input/Screen.h"
#include "engine/math/Bounds.h"
#include "engine/math/LayerMask.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Camera.h"
#include "framework/utility/KV_Utility.h"
#include "tests/support/SceneTestKit.h"

namespace {

using engine::Quaternion;
using engine::Rect;
using engine::Vector2;
using engine::Vector3;
using Kelvane::Utility::KV_Utility;
using testing_support::SceneRuntime;

// The tolerance applies to each component on its own, not to the distance between the points.
void ExpectNear(const Vector2& actual, const Vector2& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(KV_UtilityVectors, ChangeFormsReplaceOnlyTheGivenComponents) {
    // nullopt keeps a component: x stays 1 while y becomes 5.
    EXPECT_EQ(KV_Utility::Change2(Vector2(1, 2), std::nullopt, 5.0f), Vector2(1, 5));
    // Zero is a real value, not a sign for unchanged, and trailing components may be left out.
    EXPECT_EQ(KV_Utility::Change3(Vector3(1, 2, 3), 0.0f), Vector3(0, 2, 3));
    EXPECT_EQ(KV_Utility::Change4(engine::Vector4(1, 2, 3, 4), std::nullopt, std::nullopt,
                                  std::nullopt, 9.0f),
              engine::Vector4(1, 2, 3, 9));
    EXPECT_EQ(KV_Utility::Change(engine::Color(0.1f, 0.2f, 0.3f, 0.4f), std::nullopt, 1.0f),
              engine::Color(0.1f, 1.0f, 0.3f, 0.4f));
    EXPECT_EQ(KV_Utility::ChangeAlpha(engine::Color::red, 0.25f),
              engine::Color(1.0f, 0.0f, 0.0f, 0.25f));
}

TEST(KV_UtilityVectors, AnglesAndRotationsIn2D) {
    // Positive angles turn counter-clockwise, from the x axis towards the y axis.
    ExpectNear(KV_Utility::RotateDeg(Vector2(1, 0), 90.0f), Vector2(0, 1));
    ExpectNear(KV_Utility::RotateRad(Vector2(2, 0), 3.14159265f), Vector2(-2, 0));
    ExpectNear(KV_Utility::CreateVector2AngleDeg(180.0f), Vector2(-1, 0));
    ExpectNear(KV_Utility::CreateVector2AngleRad(0.0f), Vector2(1, 0));
    EXPECT_NEAR(KV_Utility::GetAngleDeg(Vector2(0, 1)), 90.0f, 1e-4f);
    EXPECT_NEAR(KV_Utility::GetAngleRad(Vector2(-1, 0)), 3.14159265f, 1e-6f);
    EXPECT_EQ(KV_Utility::XZ(Vector3(1, 2, 3)), Vector2(1, 3));
    // The second component goes to z and y becomes 0, so XZ gets the original vector back.
    EXPECT_EQ(KV_Utility::ToXZ(Vector2(1, 3)), Vector3(1, 0, 3));
    EXPECT_EQ(KV_Utility::ClampComponents(Vector2(-5, 0.5f), 0.0f, 1.0f), Vector2(0, 0.5f));
    EXPECT_EQ(KV_Utility::ClampComponents(Vector3(-5, 0.5f, 7), 0.0f, 1.0f), Vector3(0, 0.5f, 1));
}

TEST(KV_UtilityVectors, V3EqualComparesTheToleranceWithTheSquaredDistance) {
    const Vector3 a(0, 0, 0), b(0.5f, 0, 0);  // distance 0.5, squared 0.25
    EXPECT_TRUE(KV_Utility::V3Equal(a, b, 0.3f));
    // The comparison is strict: a squared distance of 0.25 is not below a tolerance of 0.25. Since
    // the tolerance is not squared, 0.3 accepts points that are 0.5 apart. These numbers are exact
    // in binary, so the edge case does not depend on rounding.
    EXPECT_FALSE(KV_Utility::V3Equal(a, b, 0.25f));
    EXPECT_FALSE(KV_Utility::V3Equal(a, b, 0.2f));
}

TEST(KV_UtilityVectors, ClampRotationLimitsEachAxis) {
    const Quaternion clamped =
        KV_Utility::ClampRotation(Quaternion::Euler(0, 90, 0), Vector3(180, 45, 180));
    // Only the yaw exceeds its limit and is cut from 90 to 45; the limits of 180 leave the other
    // axes alone.
    EXPECT_EQ(clamped, Quaternion::Euler(0, 45, 0));

    const Quaternion inside = Quaternion::Euler(10, 20, 5);
    EXPECT_EQ(KV_Utility::ClampRotation(inside, Vector3(90, 90, 90)), inside);

    const Quaternion tilted =
        KV_Utility::ClampRotation(Quaternion::Euler(-60, 0, 0), Vector3(30, 0, 0));
    // Limits work in both directions, so -60 with a limit of 30 becomes -30. An angle read as 300
    // instead of -60 would end up on the wrong side.
    EXPECT_EQ(tilted, Quaternion::Euler(-30, 0, 0));
}

TEST(KV_UtilityRect, ExtendClampAndContainsUseTheGrownOrShrunkRectangle) {
    const Rect rect(0, 0, 10, 4);
    // A margin of 1 moves the corner by -1 on both axes and adds 2 to each side: 10 x 4 becomes 12
    // x 6.
    EXPECT_EQ(KV_Utility::Extend(rect, 1.0f), Rect(-1, -1, 12, 6));
    // The grown rectangle spans x -1 to 11 and y -1 to 5, so (20, -3) is pulled to its corner (11,
    // -1).
    EXPECT_EQ(KV_Utility::Clamp2(rect, Vector2(20, -3), 1.0f), Vector2(11, -1));
    // The margin of 0.5 sets the left edge at -0.5, and z passes through untouched.
    EXPECT_EQ(KV_Utility::Clamp3(rect, Vector3(-9, 2, 7), 0.5f), Vector3(-0.5f, 2, 7));
    // For Contains a positive margin shrinks the rectangle, the opposite of Extend and the clamps.
    // A margin of 1 leaves x 1 to 9 and y 1 to 3, and a negative margin grows it.
    EXPECT_TRUE(KV_Utility::Contains(rect, Vector2(5, 2), 1.0f));
    EXPECT_FALSE(KV_Utility::Contains(rect, Vector2(1, 2), 1.0f)) << "the edge is outside";
    EXPECT_FALSE(KV_Utility::Contains(rect, Vector2(5, 3.5f), 1.0f));
    EXPECT_TRUE(KV_Utility::Contains(rect, Vector2(10.5f, 2), -1.0f));

    // Corners run from the minimum corner along x first, then around. With position (1, 2) and
    // size 3 x 4, the opposite corner is (4, 6).
    const std::array<Vector2, 4> corners = KV_Utility::GetCornerPoints(Rect(1, 2, 3, 4));
    EXPECT_EQ(corners[0], Vector2(1, 2));
    EXPECT_EQ(corners[1], Vector2(4, 2));
    EXPECT_EQ(corners[2], Vector2(4, 6));
    EXPECT_EQ(corners[3], Vector2(1, 6));
}

TEST(KV_UtilityRect, RandomPositionAndSubRectStayInside) {
    SceneRuntime rt;
    const Rect rect(0, 0, 10, 4);
    // Results are random, so many draws are checked against bounds and none against an exact
    // value.
    for (int i = 0; i < 200; ++i) {
        // The margin grows the area here, so points may lie up to 1 outside rect.
        const Vector2 p = KV_Utility::RandomPosition(rect, 1.0f);
        EXPECT_GE(p.x, -1.0f);
        EXPECT_LE(p.x, 11.0f);
        EXPECT_GE(p.y, -1.0f);
        EXPECT_LE(p.y, 5.0f);
        const Rect sub = KV_Utility::RandomSubRect(rect, 2.0f, 3.0f);
        EXPECT_FLOAT_EQ(sub.width, 2.0f);
        EXPECT_FLOAT_EQ(sub.height, 3.0f);
        // The edges get a small slack because adding a position and a size can round just past the
        // border.
        EXPECT_GE(sub.XMin(), -1e-5f);
        EXPECT_LE(sub.XMax(), 10.0f + 1e-5f);
        EXPECT_GE(sub.YMin(), -1e-5f);
        EXPECT_LE(sub.YMax(), 4.0f + 1e-5f);
    }
    // A sub-rectangle larger than the rectangle is cut to it: only one place fits.
    EXPECT_EQ(KV_Utility::RandomSubRect(rect, 50.0f, 50.0f), rect);
}

TEST(KV_UtilityLayers, ContainsLayerAndLayerMaskToInt) {
    // Bits 1 and 3 are set, counting from 0 at the right.
    const engine::LayerMask mask(0b1010);
    EXPECT_TRUE(KV_Utility::ContainsLayer(mask, 1));
    EXPECT_TRUE(KV_Utility::ContainsLayer(mask, 3));
    EXPECT_FALSE(KV_Utility::ContainsLayer(mask, 0));
    // 33 mod 32 is 1, and bit 1 is set in the mask.
    EXPECT_TRUE(KV_Utility::ContainsLayer(mask, 33)) << "the layer is taken mod 32";
    // INT32_MIN has just the sign bit set, which is layer 31, so the test must also work for
    // negative masks.
    EXPECT_TRUE(KV_Utility::ContainsLayer(engine::LayerMask(INT32_MIN), 31));

    EXPECT_EQ(KV_Utility::LayerMaskToInt(engine::LayerMask::OfLayer(0)), 0);
    EXPECT_EQ(KV_Utility::LayerMaskToInt(engine::LayerMask::OfLayer(5)), 5);
    EXPECT_EQ(KV_Utility::LayerMaskToInt(engine::LayerMask::OfLayer(30)), 30);
    // With several layers set the highest one is returned: 0b1100 has bits 2 and 3, which gives 3.
    EXPECT_EQ(KV_Utility::LayerMaskToInt(engine::LayerMask(0b1100)), 3);
    // An empty mask has no layer to name. The int32_t minimum keeps it apart from layer 0.
    EXPECT_EQ(KV_Utility::LayerMaskToInt(engine::LayerMask(0)),
              std::numeric_limits<int32_t>::min());
}

TEST(KV_UtilityPhysics, CombineColliderBoundsEnclosesEveryCollider) {
    SceneRuntime rt;
    engine::BoxCollider& a = rt.Spawn<engine::BoxCollider>("a");
    a.GetTransform().SetPosition(Vector3(0, 0, 0));
    engine::BoxCollider& b = rt.Spawn<engine::BoxCollider>("b");
    b.GetTransform().SetPosition(Vector3(5, 1, 0));
    b.SetSize(Vector3(2, 2, 2));
    const std::vector<engine::Collider*> colliders{&a, &b};
    const engine::Bounds bounds = KV_Utility::CombineColliderBounds(colliders);
    // Box b covers x 4 to 6, y 0 to 2 and z -1 to 1, while a reaches down to -0.5 in x and y. The
    // minimum therefore mixes both boxes: x and y from a, z from b.
    ExpectNear(bounds.Min(), Vector3(-0.5f, -0.5f, -1));
    ExpectNear(bounds.Max(), Vector3(6, 2, 1));
}

TEST(KV_UtilityPhysics, CapsuleCastDataFollowsTheWorldScale) {
    SceneRuntime rt;
    engine::CharacterController& cc = rt.Spawn<engine::CharacterController>("player");
    cc.SetCenter(Vector3(0, 1, 0));
    cc.GetTransform().SetLocalScale(Vector3(2, 3, 2));
    Vector3 p1, p2;
    float radius = 0.0f;
    KV_Utility::GetCapsuleCastData(cc, Vector3(10, 0, 0), p1, p2, radius);
    // The controller keeps its default radius of 0.5, which the sideways scale of 2 doubles.
    EXPECT_FLOAT_EQ(radius, 1.0f);
    // height = 3 x 2 - 2 x 1 = 4; p1 = origin + (0, 3, 0) + down x 2.
    ExpectNear(p1, Vector3(10, 1, 0));
    // The centre lies 1 x 3 = 3 above the origin, and half of the length 4 is 2, so the upper
    // point is at y 5. Both points are centres of the end spheres, not the tips of the capsule.
    ExpectNear(p2, Vector3(10, 5, 0));
}

TEST(KV_UtilityPhysics, LaunchSpeedReachesTheTarget) {
    // On flat ground at 45 degrees the speed is sqrt(g d).
    EXPECT_NEAR(KV_Utility::CalculateLaunchSpeed(10.0f, 0.0f, 9.81f, 0.78539816f), std::sqrt(98.1f),
                1e-3f);
    // Higher target, 60 degrees: sqrt(g) d sqrt(1 / cos a) / sqrt(2 d sin a + 2 y cos a).
    const float a = 1.0471976f;
    const float expected = std::sqrt(9.81f) * 8.0f * std::sqrt(1.0f / std::cos(a)) /
                           std::sqrt(2.0f * 8.0f * std::sin(a) + 2.0f * 2.0f * std::cos(a));
    EXPECT_FLOAT_EQ(KV_Utility::CalculateLaunchSpeed(8.0f, 2.0f, 9.81f, a), expected);
}

TEST(KV_UtilityCamera, ViewportWorldSizeAtDistance) {
    SceneRuntime rt;
    engine::Camera& camera = rt.Spawn<engine::Camera>("camera");
    camera.SetFieldOfView(60.0f);
    camera.SetAspect(2.0f);
    // The field of view is the full vertical angle, so half of it, 30 degrees, gives half the
    // height at distance 10.
    const float h = 2.0f * 10.0f * std::tan(30.0f * engine::Mathf::Deg2Rad);
    ExpectNear(KV_Utility::CalculateViewportWorldSizeAtDistance(camera, 10.0f), Vector2(2 * h, h));
    // The explicit aspect of 0.5 replaces the camera's 2 and changes the width alone.
    ExpectNear(KV_Utility::CalculateViewportWorldSizeAtDistance(camera, 10.0f, 0.5f),
               Vector2(0.5f * h, h));
}

TEST(Camera, ProjectsToTheScreenAndBack) {
    SceneRuntime rt;
    engine::Screen::SetResolution(800, 600);
    engine::Camera& camera = rt.Spawn<engine::Camera>("camera");
    // No aspect was set on this camera, so it follows the screen resolution chosen above.
    EXPECT_FLOAT_EQ(camera.Aspect(), 800.0f / 600.0f);
    camera.GetTransform().SetPosition(Vector3(0, 0, -10));

    // The point straight ahead is the screen centre, at its depth.
    ExpectNear(camera.WorldToScreenPoint(Vector3(0, 0, 0)), Vector3(400, 300, 10));
    // The top edge of the view at depth 10 is tan(30 deg) x 10 above the axis.
    const float top = std::tan(30.0f * engine::Mathf::Deg2Rad) * 10.0f;
    ExpectNear(camera.WorldToScreenPoint(Vector3(0, top, 0)), Vector3(400, 600, 10), 1e-2f);

    const Vector3 world(1.5f, -2.0f, 3.0f);
    // The screen point carries the depth in z, here 3 - (-10) = 13. Without it the way back to a
    // world position would not be defined.
    ExpectNear(camera.ScreenToWorldPoint(camera.WorldToScreenPoint(world)), world, 1e-3f);

    // A yaw of 90 degrees turns the view from +z to +x, so a point 5 along x from the camera is at
    // the screen centre with depth 5.
    camera.GetTransform().SetRotation(Quaternion::Euler(0, 90, 0));
    ExpectNear(camera.WorldToScreenPoint(Vector3(5, 0, -10)), Vector3(400, 300, 5), 1e-3f);

    const engine::Ray ray = camera.ScreenPointToRay(Vector3(400, 300, 0));
    ExpectNear(ray.direction, Vector3(1, 0, 0));
    // The ray starts on the near plane, 0.3 in front of the camera along its new forward axis, not
    // at the camera position.
    ExpectNear(ray.origin, Vector3(0.3f, 0, -10));
}

}  // namespace
