/*
 * Checks the geometry and the hierarchy rules of Transform. The geometry tests share Pair, whose
 * moved, turned and scaled parent makes a skipped or misordered step in the parent chain change
 * the numbers. The others cover sibling order, lookup by path, refused cycles and moves between
 * scenes. Poses are compared with a tolerance, since they pass through floating-point rotations.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "tests/support/SceneTestKit.h"

namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;
using testing_support::SceneRuntime;

// Compares each axis on its own, so a failure names the axis that is off. Angle checks pass a
// wider tolerance than the default.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// parent at (10, 0, 0), turned 90 degrees about y, scaled 2; child at local (1, 0, 0).
struct Pair {
    explicit Pair(SceneRuntime& rt)
        : parent(rt.MakeObject("parent").GetTransform()),
          child(rt.MakeObject("child", &parent).GetTransform()) {
        parent.SetLocalPosition(Vector3(10, 0, 0));
        parent.SetLocalRotation(Quaternion::Euler(0, 90, 0));
        parent.SetLocalScale(Vector3(2, 2, 2));
        child.SetLocalPosition(Vector3(1, 0, 0));
    }
    // Must stay declared before child: members are initialised in this order, and child is created
    // under parent.
    Transform& parent;
    Transform& child;
};

TEST(Transform, WorldPoseComesThroughTheParentChain) {
    SceneRuntime rt;
    // A local point is scaled, then turned, then moved: (1, 0, 0) becomes (2, 0, 0), then (0, 0,
    // -2), then (10, 0, -2).
    Pair p(rt);
    // Local +x of a parent turned right by 90 degrees points to world -z.
    ExpectNear(p.child.Position(), Vector3(10, 0, -2));
    EXPECT_TRUE(p.child.Rotation() == Quaternion::Euler(0, 90, 0));
    ExpectNear(p.child.LossyScale(), Vector3(2, 2, 2));
    ExpectNear(p.child.Forward(), Vector3::right);
    // The same steps take (0, 0, 1) to (0, 0, 2), then (2, 0, 0), then (12, 0, 0). The inverse has
    // to undo them in reverse order.
    ExpectNear(p.parent.TransformPoint(Vector3(0, 0, 1)), Vector3(12, 0, 0));
    ExpectNear(p.parent.InverseTransformPoint(Vector3(12, 0, 0)), Vector3(0, 0, 1));
    ExpectNear(p.parent.TransformDirection(Vector3(0, 0, 1)), Vector3(1, 0, 0));  // no scale
    ExpectNear(p.parent.TransformVector(Vector3(0, 0, 1)), Vector3(2, 0, 0));     // with scale
    ExpectNear(p.parent.InverseTransformDirection(Vector3::right), Vector3::forward);
}

TEST(Transform, PointRoundTripsThroughADeepChain) {
    SceneRuntime rt;
    Pair p(rt);
    Transform& grandchild = rt.MakeObject("grandchild", &p.child).GetTransform();
    grandchild.SetLocalPosition(Vector3(0, 3, 1));
    grandchild.SetLocalRotation(Quaternion::Euler(30, 0, 45));
    grandchild.SetLocalScale(Vector3(1, 0.5f, 3));
    const Vector3 point(0.3f, -2, 7);
    ExpectNear(grandchild.InverseTransformPoint(grandchild.TransformPoint(point)), point);
    // The local origin is not affected by the object's own turn or scale, so it must land on the
    // object's world position.
    ExpectNear(grandchild.TransformPoint(Vector3::zero), grandchild.Position());
}

TEST(Transform, SettingWorldPoseUnderAParent) {
    SceneRuntime rt;
    Pair p(rt);
    p.child.SetPosition(Vector3(10, 4, 0));
    // Relative to the parent the target is (0, 4, 0). A turn about y leaves that alone, and
    // dividing by the scale of 2 gives (0, 2, 0).
    ExpectNear(p.child.LocalPosition(), Vector3(0, 2, 0));
    ExpectNear(p.child.Position(), Vector3(10, 4, 0));
    p.child.SetRotation(Quaternion::identity);
    // To face the world's way under a parent turned by 90 degrees, the child has to turn back by
    // 90.
    EXPECT_TRUE(p.child.LocalRotation() == Quaternion::Euler(0, -90, 0));
    p.child.SetEulerAngles(Vector3(0, 180, 0));
    ExpectNear(p.child.EulerAngles(), Vector3(0, 180, 0), 1e-3f);
    // World 180 less the parent's 90 leaves a local 90.
    ExpectNear(p.child.LocalEulerAngles(), Vector3(0, 90, 0), 1e-3f);
}

TEST(Transform, ReparentingKeepsWorldPoseOrLocalPoseAsAsked) {
    SceneRuntime rt;
    Pair p(rt);
    Transform& other = rt.MakeObject("other").GetTransform();
    other.SetLocalPosition(Vector3(0, 5, 0));
    other.SetLocalScale(Vector3(4, 4, 4));

    const Vector3 world = p.child.Position();
    p.child.SetParent(&other, true);
    ExpectNear(p.child.Position(), world);
    EXPECT_TRUE(p.child.Rotation() == Quaternion::Euler(0, 90, 0));
    ExpectNear(p.child.LossyScale(), Vector3(2, 2, 2));
    // The new parent's scale is 4, so keeping a world scale of 2 needs a local 2 / 4 = 0.5.
    ExpectNear(p.child.LocalScale(), Vector3(0.5f, 0.5f, 0.5f));

    // Under the other parent this is (10, -5, -2) / 4 = (2.5, -1.25, -0.5). Reparenting with false
    // keeps these numbers, so the world position changes to about (9, -2.5, -5).
    const Vector3 local = p.child.LocalPosition();
    p.child.SetParent(&p.parent, false);
    ExpectNear(p.child.LocalPosition(), local);
    p.child.SetParent(nullptr, true);
    EXPECT_EQ(p.child.Parent(), nullptr);
    ExpectNear(p.child.Position(), p.parent.TransformPoint(local));
}

TEST(Transform, ChildrenKeepSiblingOrderAndFindByName) {
    SceneRuntime rt;
    Transform& root = rt.MakeObject("root").GetTransform();
    Transform& a = rt.MakeObject("a", &root).GetTransform();
    Transform& b = rt.MakeObject("b", &root).GetTransform();
    Transform& c = rt.MakeObject("c", &root).GetTransform();
    Transform& deep = rt.MakeObject("deep", &b).GetTransform();
    ASSERT_EQ(root.ChildCount(), 3u);
    EXPECT_EQ(&root.GetChild(0), &a);
    EXPECT_EQ(c.GetSiblingIndex(), 2);
    // The order goes from a, b, c to c, a, b here, then to c, b, a, and back to c, a, b at the
    // end.
    c.SetAsFirstSibling();
    EXPECT_EQ(&root.GetChild(0), &c);
    EXPECT_EQ(a.GetSiblingIndex(), 1);
    a.SetAsLastSibling();
    EXPECT_EQ(&root.GetChild(2), &a);
    // An index past the end is taken as the last place.
    b.SetSiblingIndex(99);
    EXPECT_EQ(&root.GetChild(2), &b);
    EXPECT_EQ(root.Find("b"), &b);
    EXPECT_EQ(root.Find("b/deep"), &deep);
    // A plain name matches direct children only. A deeper object needs its path, as in "b/deep".
    EXPECT_EQ(root.Find("deep"), nullptr);
    EXPECT_EQ(root.Find("b/none"), nullptr);
    EXPECT_EQ(&deep.Root(), &root);
    EXPECT_TRUE(deep.IsChildOf(root));
    EXPECT_FALSE(root.IsChildOf(deep));
}

TEST(Transform, ParentingUnderOwnDescendantIsRefused) {
    SceneRuntime rt;
    engine::LogCapture capture;
    Transform& root = rt.MakeObject("root").GetTransform();
    Transform& child = rt.MakeObject("child", &root).GetTransform();
    // Either call would close a loop in the parent chain. Both are refused with an error each, and
    // the hierarchy stays as it was.
    root.SetParent(&child);
    root.SetParent(&root);
    EXPECT_EQ(root.Parent(), nullptr);
    EXPECT_EQ(child.Parent(), &root);
    EXPECT_EQ(capture.CountContaining(engine::LogType::Error, "under itself"), 2);
}

TEST(Transform, ParentInAnotherSceneMovesTheChildThere) {
    SceneRuntime rt;
    engine::Scene& other = rt.Scenes().CreateScene("other");
    GameObject& host = other.CreateGameObject("host");
    GameObject& guest = rt.MakeObject("guest");
    rt.MakeObject("guest child", &guest.GetTransform());
    // The whole branch changes scene, not just the guest: host, guest and guest child make 3
    // objects there and leave 0 behind.
    guest.GetTransform().SetParent(&host.GetTransform());
    EXPECT_EQ(&guest.GetScene(), &other);
    EXPECT_EQ(&guest.GetTransform().GetChild(0).GetGameObject().GetScene(), &other);
    EXPECT_EQ(other.ObjectCount(), 3u);
    EXPECT_EQ(rt.Scenes().GetActiveScene().ObjectCount(), 0u);
}

}  // namespace
