/*
 * Checks how components are found on one object, down through children, up through parents and
 * across loaded scenes. Each test builds its own SceneRuntime, and most then build a Tree of
 * numbered Markers, so a result can be compared as a list of ids that shows both what was found
 * and in which order. Inactive objects are left out unless the lookup is passed true.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "tests/support/SceneTestKit.h"

namespace {

using engine::GameObject;
using testing_support::SceneRuntime;

class Marker : public engine::Behaviour {
  public:
    explicit Marker(int id_ = 0) : id(id_) {}
    int id;
};
class Other : public engine::Behaviour {};
// An interface found through GetComponent like any component type.
class Tappable {
  public:
    virtual ~Tappable() = default;
    virtual int Tap() = 0;
};
class Button : public engine::Behaviour, public Tappable {
  public:
    int Tap() override { return 7; }
};

std::vector<int> Ids(const std::vector<Marker*>& markers) {
    std::vector<int> ids;
    for (const Marker* m : markers) ids.push_back(m->id);
    return ids;
}

// root(1) -> a(2) -> a1(3, inactive)
//         -> b(4, inactive self) -> b1(5)
struct Tree {
    explicit Tree(SceneRuntime& rt) {
        root = &rt.MakeObject("root");
        root->AddComponent<Marker>(1);
        a = &rt.MakeObject("a", &root->GetTransform());
        a->AddComponent<Marker>(2);
        a1 = &rt.MakeObject("a1", &a->GetTransform());
        a1->AddComponent<Marker>(3);
        a1->SetActive(false);
        b = &rt.MakeObject("b", &root->GetTransform());
        b->AddComponent<Marker>(4);
        b1 = &rt.MakeObject("b1", &b->GetTransform());
        b1->AddComponent<Marker>(5);
        // Only b itself is switched off. b1 keeps its own active flag but is inactive through its
        // parent, so lookups that skip inactive objects miss both 4 and 5.
        b->SetActive(false);
    }
    GameObject *root, *a, *a1, *b, *b1;
};

TEST(Lookup, ComponentOnTheObject) {
    SceneRuntime rt;
    GameObject& go = rt.MakeObject("go");
    go.AddComponent<Marker>(1);
    go.AddComponent<Button>();
    go.AddComponent<Marker>(2);
    // With two Markers on the object, the single lookup gives the one added first.
    EXPECT_EQ(go.GetComponent<Marker>()->id, 1);
    EXPECT_EQ(Ids(go.GetComponents<Marker>()), (std::vector<int>{1, 2}));
    EXPECT_EQ(go.GetComponent<Other>(), nullptr);
    // Tappable is a second base of Button and no Behaviour itself, so the lookup has to match by
    // interface and give a pointer that Tap can be called through.
    ASSERT_NE(go.GetComponent<Tappable>(), nullptr);
    EXPECT_EQ(go.GetComponent<Tappable>()->Tap(), 7);
    EXPECT_EQ(go.GetComponent<engine::Transform>(), &go.GetTransform());
    EXPECT_EQ(go.GetComponent<Marker>()->GetComponent<Button>(), go.GetComponent<Button>());
}

TEST(Lookup, InChildrenDepthFirstSkippingInactiveUnlessAsked) {
    SceneRuntime rt;
    Tree t(rt);
    EXPECT_EQ(Ids(t.root->GetComponentsInChildren<Marker>()), (std::vector<int>{1, 2}));
    // Marker 3 before 4 shows the depth-first order: a's whole branch is finished before b is
    // entered. Level by level it would be 1, 2, 4, 3, 5.
    EXPECT_EQ(Ids(t.root->GetComponentsInChildren<Marker>(true)),
              (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(t.a->GetComponentInChildren<Marker>()->id, 2);
    // The search starts at b itself, and b is inactive, so even its own marker does not count.
    EXPECT_EQ(t.b->GetComponentInChildren<Marker>(), nullptr);
    EXPECT_EQ(t.b->GetComponentInChildren<Marker>(true)->id, 4);
    EXPECT_EQ(t.root->GetComponentInChildren<Other>(true), nullptr);
}

TEST(Lookup, InParentWalksUpwards) {
    SceneRuntime rt;
    Tree t(rt);
    t.a->GetComponent<Marker>()->id = 2;
    // The leaf has no Marker, so the search has to climb one step to a.
    GameObject& leaf = rt.MakeObject("leaf", &t.a->GetTransform());
    EXPECT_EQ(leaf.GetComponentInParent<Marker>()->id, 2);
    EXPECT_EQ(t.b1->GetComponentInParent<Marker>()->id, 1);  // b1 and b are inactive: skipped
    EXPECT_EQ(t.b1->GetComponentInParent<Marker>(true)->id, 5);
    EXPECT_EQ(t.root->GetComponentInParent<Other>(), nullptr);
}

TEST(Lookup, FindObjectsAcrossLoadedScenes) {
    SceneRuntime rt;
    Tree t(rt);
    engine::Scene& extra = rt.Scenes().CreateScene("extra");
    extra.CreateGameObject("x").AddComponent<Marker>(6);
    GameObject& kept = rt.MakeObject("kept");
    kept.AddComponent<Marker>(7);
    // Keeping the object moves it out of the first scene, which is why 7 comes after 6 below
    // although both objects of the first scene's tree and this one were made there.
    engine::DontDestroyOnLoad(kept);
    EXPECT_EQ(Ids(engine::FindObjectsOfType<Marker>()), (std::vector<int>{1, 2, 6, 7}));
    EXPECT_EQ(Ids(engine::FindObjectsOfType<Marker>(true)),
              (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(engine::FindObjectOfType<Marker>()->id, 1);
    EXPECT_EQ(engine::FindObjectOfType<Other>(), nullptr);
    // Switching off the root takes a with it, so 1 and 2 both drop out and 6 in the extra scene
    // becomes the first hit.
    t.root->SetActive(false);
    EXPECT_EQ(engine::FindObjectOfType<Marker>()->id, 6);
    EXPECT_EQ(engine::FindObjectOfType<Marker>(true)->id, 1);
}

TEST(Lookup, ForEachObjectOfTypeWalksLikeFindObjectsAndStopsWhenAsked) {
    SceneRuntime rt;
    Tree t(rt);
    std::vector<int> all;
    rt.Scenes().ForEachObjectOfType<Marker>(true, [&all](Marker& m) {
        all.push_back(m.id);
        return true;
    });
    EXPECT_EQ(all, Ids(engine::FindObjectsOfType<Marker>(true)));
    std::vector<int> firstTwo;
    // The callback's result says whether to go on: true after the first marker (1 < 2), false
    // after the second (2 < 2 fails).
    rt.Scenes().ForEachObjectOfType<Marker>(false, [&firstTwo](Marker& m) {
        firstTwo.push_back(m.id);
        return firstTwo.size() < 2;
    });
    EXPECT_EQ(firstTwo, (std::vector<int>{1, 2}));
}

}  // namespace
