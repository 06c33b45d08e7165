// Ray queries against the box colliders of the loaded scenes.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/math/LayerMask.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "tests/support/SceneTestKit.h"

namespace {

using engine::BoxCollider;
using engine::LayerMask;
using engine::Physics;
using engine::Physics2D;
using engine::RaycastHit;
using engine::RaycastHit2D;
using engine::Vector2;
using engine::Vector3;

// Minus one has every bit set, so this mask shuts out no layer.
constexpr LayerMask kEverything(-1);

class Raycast : public ::testing::Test {
  protected:
    // Puts a box centred on the given position. With the default size it reaches half a unit each
    // way, so a box at z 5 has its near face at 4.5, the figure most tests below count from.
    BoxCollider& Box(const std::string& name, const Vector3& position,
                     const Vector3& size = Vector3::one) {
        engine::GameObject& object = rt_.MakeObject(name);
        object.GetTransform().SetPosition(position);
        BoxCollider& box = object.AddComponent<BoxCollider>();
        box.SetSize(size);
        return box;
    }

    testing_support::SceneRuntime rt_;
};

TEST_F(Raycast, HitsTheNearestBoxOnTheWay) {
    // The far box is made before the near one, so a query that took the first collider it found
    // would fail. The third box starts nearer, at z 1.5, but spans x 2.5 to 3.5, which a ray along
    // x 0 does not enter.
    Box("far", Vector3(0, 0, 8));
    BoxCollider& near = Box("near", Vector3(0, 0, 5));
    Box("aside", Vector3(3, 0, 2));
    RaycastHit hit;
    // Any length of direction: it is normalised.
    ASSERT_TRUE(Physics::Raycast(Vector3::zero, Vector3(0, 0, 2), hit, 10.0f, kEverything));
    EXPECT_EQ(hit.collider, &near);
    // The distance is in world units, not in multiples of the direction passed in: 5 - 0.5 gives
    // 4.5, although the direction has length 2.
    EXPECT_FLOAT_EQ(hit.distance, 4.5f);
    EXPECT_FLOAT_EQ(hit.point.z, 4.5f);
    EXPECT_FLOAT_EQ(hit.point.x, 0.0f);
}

TEST_F(Raycast, BoxesAreTestedAsTheirObjectsPlaceThem) {
    // Turned 45 degrees about y: its edge points at the ray.
    BoxCollider& turned = Box("turned", Vector3(0, 0, 5));
    turned.GetTransform().SetRotation(engine::Quaternion::Euler(Vector3(0, 45, 0)));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3::zero, Vector3::forward, hit, 10.0f, kEverything));
    // Half the diagonal of a unit square is sqrt(0.5), about 0.7071, so the edge stands at 4.2929.
    // A box tested without its rotation would give 4.5.
    EXPECT_NEAR(hit.distance, 5.0f - std::sqrt(0.5f), 1e-4f);

    // A child of a parent scaled by 4 along x, its centre shifted: the box
    // spans x from 2 to 6 around (4, 0, 0).
    engine::GameObject& parent = rt_.MakeObject("parent");
    parent.GetTransform().SetLocalScale(Vector3(4, 1, 1));
    engine::GameObject& child = rt_.MakeObject("child", &parent.GetTransform());
    BoxCollider& shifted = child.AddComponent<BoxCollider>();
    // The centre is in local space and is scaled along with the size: 1 * 4 puts it at x 4, and
    // the half size becomes 0.5 * 4 = 2, hence the near face at 2.
    shifted.SetCenter(Vector3(1, 0, 0));
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 0, 0), Vector3::right, hit, 10.0f, kEverything));
    EXPECT_EQ(hit.collider, &shifted);
    EXPECT_FLOAT_EQ(hit.distance, 2.0f);
}

// One row of the miss table: a change made to the box, then the arguments of the query that must
// not find it.
struct MissCase {
    const char* name;
    void (*prepare)(BoxCollider& box);
    Vector3 origin;
    float maxDistance;
    LayerMask mask;
};

TEST_F(Raycast, BoxesOutOfTheQueryAreNotHit) {
    const std::vector<MissCase> cases = {
        {"layer not in the mask", [](BoxCollider& b) { b.GetGameObject().SetLayer(3); },
         Vector3::zero, 10.0f, LayerMask(~(1 << 3))},
        {"object inactive", [](BoxCollider& b) { b.GetGameObject().SetActive(false); },
         Vector3::zero, 10.0f, kEverything},
        {"collider disabled", [](BoxCollider& b) { b.SetEnabled(false); }, Vector3::zero, 10.0f,
         kEverything},
        {"beyond the distance", [](BoxCollider&) {}, Vector3::zero, 4.4f, kEverything},
        {"ray starts inside", [](BoxCollider&) {}, Vector3(0, 0, 5), 10.0f, kEverything},
        {"ray starts on its face", [](BoxCollider&) {}, Vector3(0, 0, 4.5f), 10.0f, kEverything},
        {"box behind the ray", [](BoxCollider&) {}, Vector3(0, 0, 7), 10.0f, kEverything},
    };
    for (const MissCase& c : cases) {
        BoxCollider& box = Box("box", Vector3(0, 0, 5));
        c.prepare(box);
        RaycastHit hit;
        EXPECT_FALSE(Physics::Raycast(c.origin, Vector3::forward, hit, c.maxDistance, c.mask))
            << c.name;
        // The box must be gone before the next row. The first row's box sits on layer 3, and the
        // second row's query covers all layers, so a leftover would be hit there.
        engine::DestroyImmediate(&box.GetGameObject());
    }
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast(Vector3::zero, Vector3::zero, hit, 10.0f, kEverything));
}

TEST_F(Raycast, TwoDimensionalRaysMeetBoxBoundsInThePlaneAtAnyDepth) {
    BoxCollider& deep = Box("deep", Vector3(3, 0, 40));
    Box("above", Vector3(1.5f, 3, 0));
    RaycastHit2D hit;
    ASSERT_TRUE(Physics2D::Raycast(Vector2::zero, Vector2(5, 0), hit, 10.0f, kEverything));
    EXPECT_EQ(hit.collider, &deep);
    // Depth 40 plays no part: the box spans x 2.5 to 3.5 in the plane, so the ray meets it at 3 -
    // 0.5.
    EXPECT_FLOAT_EQ(hit.distance, 2.5f);
    EXPECT_FLOAT_EQ(hit.point.x, 2.5f);
    EXPECT_FALSE(Physics2D::Raycast(Vector2::zero, Vector2(5, 0), hit, 2.0f, kEverything));
    deep.GetGameObject().SetLayer(1);
    // A mask holds bits, not a layer number: LayerMask(1) sets bit 0 and admits layer 0, while the
    // box is now on layer 1, whose bit has the value 2.
    EXPECT_FALSE(Physics2D::Raycast(Vector2::zero, Vector2(5, 0), hit, 10.0f, LayerMask(1)));
}

}  // namespace
