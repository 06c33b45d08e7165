/*
 * Checks the transform, hierarchy, copy and lookup helpers of KV_Utility against small live
 * scenes. A test creates a SceneRuntime, makes its objects through it, calls the helper and reads
 * the result back from the objects. Destruction takes effect at the end of a frame, so those tests
 * step the runtime and watch their targets through Ref, which turns false once the target is gone.
 * The components declared between the tests are fixtures for prefab creation, virtual copying and
 * interface lookup.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Transform.h"
#include "framework/utility/KV_Utility.h"
#include "tests/support/SceneTestKit.h"

namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Ref;
using engine::Transform;
using engine::Vector3;
using Kelvane::Utility::KV_Utility;
using testing_support::SceneRuntime;

// Compares with a tolerance because poses pass through float arithmetic. The checks are EXPECT, so
// a bad x does not hide a bad y or z.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

std::vector<std::string> Names(const std::vector<GameObject*>& objects) {
    std::vector<std::string> names;
    for (const GameObject* go : objects) names.push_back(go->Name());
    return names;
}

TEST(KV_UtilityTransform, SetFormsReplaceOnlyTheGivenComponentsAndChain) {
    SceneRuntime rt;
    Transform& t = rt.MakeObject("t").GetTransform();
    t.SetPosition(Vector3(1, 2, 3));
    Transform& returned = KV_Utility::SetPosition(t, std::nullopt, 7.0f);
    EXPECT_EQ(&returned, &t);
    ExpectNear(t.Position(), Vector3(1, 7, 3));

    // The inner call runs first and returns t for the outer one. Local y is still the 7 written in
    // world space, since t has no parent and both spaces agree.
    KV_Utility::SetLocalScale(KV_Utility::SetLocalPosition(t, 4.0f, std::nullopt, 6.0f),
                              std::nullopt, std::nullopt, 2.0f);
    ExpectNear(t.LocalPosition(), Vector3(4, 7, 6));
    ExpectNear(t.LocalScale(), Vector3(1, 1, 2));

    KV_Utility::SetEulerAngles(t, std::nullopt, 90.0f);
    ExpectNear(t.EulerAngles(), Vector3(0, 90, 0));
    KV_Utility::SetLocalEulerAngles(t, std::nullopt, std::nullopt, 30.0f);
    ExpectNear(t.LocalEulerAngles(), Vector3(0, 90, 30));
}

TEST(KV_UtilityTransform, CopyPoseFromAnotherTransformInWorldOrLocalSpace) {
    SceneRuntime rt;
    Transform& parent = rt.MakeObject("parent").GetTransform();
    // The offset parent separates the two spaces: source sits at local (1, 2, 3) but world (11, 2,
    // 3). Target has no parent, so its world position shows directly which of the two was copied.
    parent.SetLocalPosition(Vector3(10, 0, 0));
    Transform& source = rt.MakeObject("source", &parent).GetTransform();
    source.SetLocalPosition(Vector3(1, 2, 3));
    source.SetLocalRotation(Quaternion::Euler(0, 45, 0));
    Transform& target = rt.MakeObject("target").GetTransform();

    KV_Utility::CopyPositionAndRotatationFrom(target, source);
    ExpectNear(target.Position(), Vector3(11, 2, 3));
    EXPECT_EQ(target.Rotation(), source.Rotation());

    KV_Utility::CopyLocalPositionAndRotatationFrom(target, source);
    ExpectNear(target.Position(), Vector3(1, 2, 3));
}

TEST(KV_UtilityTransform, SetLossyScaleDividesByTheWorldScaleMeasuredAfterAReset) {
    SceneRuntime rt;
    Transform& parent = rt.MakeObject("parent").GetTransform();
    parent.SetLocalScale(Vector3(2, 4, 5));
    Transform& child = rt.MakeObject("child", &parent).GetTransform();
    child.SetLocalScale(Vector3(3, 3, 3));

    // Beforehand the child's world scale is (6, 12, 15); the omitted y and z keep 12 and 15. The
    // divisor must not contain the child's own (3, 3, 3), so it is measured with the local scale
    // put back to one, which leaves the parent's (2, 4, 5).
    Transform& returned = KV_Utility::SetLossyScale(child, 4.0f);
    EXPECT_EQ(&returned, &child);
    // Target (4, 12, 15) over the parent's (2, 4, 5).
    ExpectNear(child.LocalScale(), Vector3(2, 3, 3));
    ExpectNear(child.LossyScale(), Vector3(4, 12, 15));
}

TEST(KV_UtilityTransform, ScaleAroundMovesByTheXRatioOnEveryAxis) {
    SceneRuntime rt;
    Transform& t = rt.MakeObject("t").GetTransform();
    t.SetLocalPosition(Vector3(3, 5, 7));
    t.SetLocalScale(Vector3(2, 1, 1));
    // The x ratio alone moves the position, although y and z grow ninefold. With its own ratio y
    // would land at 1 + 4 x 9 = 37 instead of 9.
    KV_Utility::ScaleAround(t, Vector3(1, 1, 1), Vector3(4, 9, 9));
    ExpectNear(t.LocalScale(), Vector3(4, 9, 9));
    // Ratio 4 / 2 = 2 for all three axes: pivot + (2, 4, 6) x 2.
    ExpectNear(t.LocalPosition(), Vector3(5, 9, 13));
}

TEST(KV_UtilityHierarchy, DestroyAllChildrenIsDeferredToTheEndOfTheFrame) {
    SceneRuntime rt;
    Transform& parent = rt.MakeObject("parent").GetTransform();
    // Held through Ref because the objects are gone after Step, when a plain reference could no
    // longer be tested.
    Ref<GameObject> a = rt.MakeObject("a", &parent);
    Ref<GameObject> b = rt.MakeObject("b", &parent);
    rt.MakeObject("grandchild", &b->GetTransform());

    Transform& returned = KV_Utility::DestroyAllChildren(parent);
    EXPECT_EQ(&returned, &parent);
    // Until the frame ends the children are still attached and alive, so code later in the same
    // frame still meets them.
    EXPECT_EQ(parent.ChildCount(), 2u);
    EXPECT_TRUE(a);
    EXPECT_TRUE(b);

    rt.Step();
    EXPECT_FALSE(a);
    EXPECT_FALSE(b);
    EXPECT_EQ(parent.ChildCount(), 0u);
}

TEST(KV_UtilityHierarchy, DisableAllChildrenDeactivatesOnlyDirectChildren) {
    SceneRuntime rt;
    Transform& parent = rt.MakeObject("parent").GetTransform();
    GameObject& a = rt.MakeObject("a", &parent);
    GameObject& grandchild = rt.MakeObject("grandchild", &a.GetTransform());
    KV_Utility::DisableAllChildren(parent);
    EXPECT_FALSE(a.ActiveSelf());
    // The grandchild keeps its own flag and is off just because its parent is. Turning the parent
    // back on would bring it back, which recursion into it would prevent.
    EXPECT_TRUE(grandchild.ActiveSelf());
    EXPECT_FALSE(grandchild.ActiveInHierarchy());
    EXPECT_TRUE(parent.GetGameObject().ActiveSelf());
}

TEST(KV_UtilityHierarchy, FindParentWithTagSkipsTheObjectItself) {
    SceneRuntime rt;
    GameObject& top = rt.MakeObject("top");
    top.SetTag(5);
    GameObject& middle = rt.MakeObject("middle", &top.GetTransform());
    middle.SetTag(5);
    GameObject& leaf = rt.MakeObject("leaf", &middle.GetTransform());
    // With the tag on all three, the results show that the search starts at the parent and stops
    // at the nearest match.
    leaf.SetTag(5);

    EXPECT_EQ(KV_Utility::FindParentWithTag(leaf, 5), &middle);
    EXPECT_EQ(KV_Utility::FindParentWithTag(middle, 5), &top);
    EXPECT_EQ(KV_Utility::FindParentWithTag(top, 5), nullptr);
    EXPECT_EQ(KV_Utility::FindParentWithTag(leaf, 9), nullptr);
}

TEST(KV_UtilityHierarchy, FindObjectsWithTagIsDepthFirstInChildOrder) {
    SceneRuntime rt;
    GameObject& root = rt.MakeObject("root");
    // The root matches too, yet is absent from the expected list, because the search covers
    // descendants.
    root.SetTag(1);
    GameObject& a = rt.MakeObject("a", &root.GetTransform());
    a.SetTag(1);
    rt.MakeObject("a1", &a.GetTransform()).SetTag(1);
    // b stays untagged while its child matches, so an unmatched object must not end the descent.
    GameObject& b = rt.MakeObject("b", &root.GetTransform());
    GameObject& b1 = rt.MakeObject("b1", &b.GetTransform());
    b1.SetTag(1);
    // Being inactive does not remove an object from this search, unlike FindInterfaces below.
    b1.SetActive(false);
    rt.MakeObject("c", &root.GetTransform()).SetTag(1);

    EXPECT_EQ(Names(KV_Utility::FindObjectsWithTag(root, 1)),
              (std::vector<std::string>{"a", "a1", "b1", "c"}));
    EXPECT_TRUE(KV_Utility::FindObjectsWithTag(root, 2).empty());
}

TEST(KV_UtilityHierarchy, AssignLayerToHierarchySkipsInactiveDescendants) {
    SceneRuntime rt;
    GameObject& root = rt.MakeObject("root");
    GameObject& active = rt.MakeObject("active", &root.GetTransform());
    GameObject& activeLeaf = rt.MakeObject("activeLeaf", &active.GetTransform());
    GameObject& inactive = rt.MakeObject("inactive", &root.GetTransform());
    GameObject& belowInactive = rt.MakeObject("belowInactive", &inactive.GetTransform());
    inactive.SetLayer(3);
    belowInactive.SetLayer(3);
    inactive.SetActive(false);

    // belowInactive is still active by its own flag; it is skipped because its parent is off.
    KV_Utility::AssignLayerToHierarchy(root, 8);
    EXPECT_EQ(root.Layer(), 8);
    EXPECT_EQ(active.Layer(), 8);
    EXPECT_EQ(activeLeaf.Layer(), 8);
    EXPECT_EQ(inactive.Layer(), 3);
    EXPECT_EQ(belowInactive.Layer(), 3);

    // An inactive object gets the layer itself; its descendants are all
    // inactive in hierarchy.
    KV_Utility::AssignLayerToHierarchy(inactive, 9);
    EXPECT_EQ(inactive.Layer(), 9);
    EXPECT_EQ(belowInactive.Layer(), 3);
}

TEST(KV_UtilityHierarchy, NameWithoutCloneCutsAtTheFirstCloneMark) {
    SceneRuntime rt;
    struct Case {
        const char* name;
        const char* expected;
    };
    // The mark is matched with its case, so "(clone)" stays. Text behind the first mark goes as
    // well, which leaves "(Clone)x" empty.
    for (const Case& c :
         {Case{"Brick(Clone)", "Brick"}, Case{"Brick(Clone)(Clone)", "Brick"},
          Case{"Brick", "Brick"}, Case{"(Clone)x", ""}, Case{"Brick (clone)", "Brick (clone)"}}) {
        GameObject& go = rt.MakeObject(c.name);
        // The getter has to run before StripCloneFromName, or it would be given a name that is
        // already short.
        EXPECT_EQ(KV_Utility::GetNameWithoutClone(go), c.expected) << c.name;
        KV_Utility::StripCloneFromName(go);
        EXPECT_EQ(go.Name(), c.expected) << c.name;
    }
}

// Its value tells how it was made: 0 by the default constructor, 4 when the Crate builder adds it.
class Marker : public engine::Behaviour {
  public:
    Marker() = default;
    explicit Marker(int v) : value(v) {}
    int value = 0;
};

TEST(KV_UtilityHierarchy, InstantiateTemplatePlacesTheRootAtTheWorldPose) {
    SceneRuntime rt;
    // The builder must be registered under this name before crate is instantiated. Its 4 later
    // shows that it ran.
    engine::Prefab::Register("Crate", []() -> GameObject& {
        GameObject& go = GameObject::Create("Crate");
        go.AddComponent<Marker>(4);
        return go;
    });
    Transform& parent = rt.MakeObject("parent").GetTransform();
    // Moves the parent off the origin, so that a pose wrongly taken as local would show up as (11,
    // 2, 3).
    parent.SetPosition(Vector3(10, 0, 0));
    const engine::Prefab crate("Crate");

    GameObject* made = KV_Utility::InstantiateTemplate(crate, Vector3(1, 2, 3),
                                                       Quaternion::Euler(0, 90, 0), &parent);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetTransform().Parent(), &parent);
    ExpectNear(made->GetTransform().Position(), Vector3(1, 2, 3));

    Marker* marker = KV_Utility::InstantiateTemplate<Marker>(crate, Vector3(), Quaternion());
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->value, 4);
}

TEST(KV_UtilityHierarchy, DestroySafeDestroysAtTheEndOfTheFrameAndIgnoresNull) {
    SceneRuntime rt;
    Ref<GameObject> go = rt.MakeObject("go");
    Ref<Marker> marker = rt.Spawn<Marker>("holder");
    KV_Utility::DestroySafe(go.Get());
    // The casts choose between the component and object forms; a bare nullptr below would not say
    // which is meant.
    KV_Utility::DestroySafe(static_cast<engine::Component*>(marker.Get()));
    KV_Utility::DestroySafe(static_cast<GameObject*>(nullptr));
    EXPECT_TRUE(go);
    rt.Step();
    EXPECT_FALSE(go);
    EXPECT_FALSE(marker);
}

// Components that opt into copying their data.
class Settings : public engine::Behaviour {
  public:
    int speed = 1;
    std::string label = "plain";
    // Virtual, so that a copy started through the base type can also carry a derived class's
    // fields.
    virtual void CopyFrom(const Settings& other) {
        speed = other.speed;
        label = other.label;
    }
};
class FancySettings final : public Settings {
  public:
    float glow = 0.0f;
    void CopyFrom(const Settings& other) override {
        Settings::CopyFrom(other);
        // The cast is unchecked and needs other to be a FancySettings. GetCopyOf gives null when
        // the run-time types differ; a direct caller has to ensure the match itself.
        glow = static_cast<const FancySettings&>(other).glow;
    }
};

TEST(KV_UtilityCopy, GetCopyOfCopiesTheDataOfTheSameRunTimeType) {
    SceneRuntime rt;
    FancySettings& source = rt.Spawn<FancySettings>("source");
    source.speed = 7;
    source.label = "fast";
    source.glow = 0.5f;
    FancySettings& target = rt.Spawn<FancySettings>("target");

    // Passed as the base, so the helper works with the static type Settings. The glow arriving in
    // target shows that the copy still reaches the override.
    const Settings& asBase = source;
    Settings* copied = KV_Utility::GetCopyOf(target, asBase);
    EXPECT_EQ(copied, &target);
    EXPECT_EQ(target.speed, 7);
    EXPECT_EQ(target.label, "fast");
    EXPECT_FLOAT_EQ(target.glow, 0.5f);
}

TEST(KV_UtilityCopy, GetCopyOfGivesNoneAcrossRunTimeTypes) {
    SceneRuntime rt;
    FancySettings& fancy = rt.Spawn<FancySettings>("fancy");
    fancy.speed = 9;
    Settings& plain = rt.Spawn<Settings>("plain");
    EXPECT_EQ(KV_Utility::GetCopyOf(plain, static_cast<const Settings&>(fancy)), nullptr);
    EXPECT_EQ(plain.speed, 1);
}

TEST(KV_UtilityCopy, AddComponentAddsACopy) {
    SceneRuntime rt;
    Settings& source = rt.Spawn<Settings>("source");
    source.speed = 3;
    source.label = "copied";
    GameObject& other = rt.MakeObject("other");
    Settings* added = KV_Utility::AddComponent(other, source);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(other.GetComponent<Settings>(), added);
    EXPECT_EQ(added->speed, 3);
    EXPECT_EQ(added->label, "copied");
}

// Not related to engine::Component, so it can be found only on a component that also derives from
// it, like Button.
struct Clickable {
    virtual ~Clickable() = default;
    virtual int Id() const = 0;
};
class Button : public engine::Behaviour, public Clickable {
  public:
    explicit Button(int id) : id_(id) {}
    int Id() const override { return id_; }

  private:
    int id_;
};

TEST(KV_UtilityLookup, FindInterfacesWalksTheActiveScenesRootsInOrder) {
    SceneRuntime rt;
    GameObject& first = rt.MakeObject("first");
    first.AddComponent<Button>(1);
    GameObject& hidden = rt.MakeObject("hidden", &first.GetTransform());
    hidden.AddComponent<Button>(99);
    // hidden precedes child among the children, so 99 would appear between 1 and 2 if inactive
    // objects were visited.
    hidden.SetActive(false);
    rt.MakeObject("child", &first.GetTransform()).AddComponent<Button>(2);
    rt.MakeObject("second").AddComponent<Button>(3);

    std::vector<int> ids;
    // A root's subtree is finished before the next root: 1 on first, 2 on its child, 3 on second.
    for (Clickable* c : KV_Utility::FindInterfaces<Clickable>()) ids.push_back(c->Id());
    EXPECT_EQ(ids, (std::vector<int>{1, 2, 3}));
}

TEST(KV_UtilityLookup, GetItemsAsTSkipsComponentsWithoutOne) {
    SceneRuntime rt;
    GameObject& a = rt.MakeObject("a");
    Button& button = a.AddComponent<Button>(5);
    GameObject& b = rt.MakeObject("b");
    // A component stands for its object: a's Transform leads to the Button beside it. b has no
    // Button and the null entry is passed over, so three inputs give one result.
    std::vector<engine::Component*> components{&a.GetTransform(), &b.GetTransform(), nullptr};
    const std::vector<Button*> found = KV_Utility::GetItemsAsT<Button>(components);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0], &button);
}

}  // namespace
