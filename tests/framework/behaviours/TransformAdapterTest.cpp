// Transform operations for scene bindings.
#include <gtest/gtest.h>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "framework/behaviours/TransfomInspectorAdapter.h"
#include "tests/support/NearExpect.h"
#include "tests/support/SceneTestKit.h"

namespace {

using engine::Quaternion;
using engine::Vector3;
using Kelvane::TransfomInspectorAdapter;
using testing_support::ExpectNear;

// A target under a parent at (10, 0, 0), itself at local (1, 2, 3), driven
// by an adapter on another object.
class TransformAdapter : public testing::Test {
  protected:
    // The target is wired before the step because the adapter records the start position in its
    // first frame. Under a parent at x = 10, local (1, 2, 3) is world (11, 2, 3).
    TransformAdapter() {
        engine::GameObject& parent = rt_.MakeObject("parent");
        parent.GetTransform().SetPosition(Vector3(10, 0, 0));
        target_ = &rt_.MakeObject("target", &parent.GetTransform()).GetTransform();
        target_->SetLocalPosition(Vector3(1, 2, 3));
        adapter_ = &rt_.Spawn<TransfomInspectorAdapter>("adapter");
        adapter_->target = target_;
        rt_.Step();
    }

    testing_support::SceneRuntime rt_;
    engine::Transform* target_ = nullptr;
    TransfomInspectorAdapter* adapter_ = nullptr;
};

TEST_F(TransformAdapter, KeepsTheWorldStartPositionAndPutsItBackAsWorldOrLocal) {
    // The recorded position is the world one. The local position would have been (1, 2, 3).
    ExpectNear(adapter_->StartPosition(), Vector3(11, 2, 3));
    adapter_->MoveTo(Vector3(0, 5, 0));
    ExpectNear(target_->Position(), Vector3(0, 5, 0));
    adapter_->ResetStartPosition();
    ExpectNear(target_->Position(), Vector3(11, 2, 3));
    // The same stored numbers are now written as a local position. The target does not return to
    // where it began: under the parent it ends at world (21, 2, 3).
    adapter_->ResetStartLocalPosition();
    ExpectNear(target_->LocalPosition(), Vector3(11, 2, 3));
    // Replaces the recorded position, so later resets go to the new one.
    adapter_->SetStartPosition(Vector3(4, 4, 4));
    adapter_->ResetStartPosition();
    ExpectNear(target_->Position(), Vector3(4, 4, 4));
}

TEST_F(TransformAdapter, MovesAndZeroesInWorldOrLocalSpace) {
    adapter_->MoveToLocal(Vector3(0, 1, 0));
    // The parent's offset is added: 10 + 0 on x, and 1 on y from the local value.
    ExpectNear(target_->Position(), Vector3(10, 1, 0));
    adapter_->ResetPosition();
    ExpectNear(target_->Position(), Vector3::zero);
    // Standing at the world origin under a parent at x = 10 means a local x of -10.
    ExpectNear(target_->LocalPosition(), Vector3(-10, 0, 0));
    adapter_->ResetLocalPosition();
    // A local position of zero puts the target exactly on its parent.
    ExpectNear(target_->Position(), Vector3(10, 0, 0));
}

TEST_F(TransformAdapter, RotatesToEulerAnglesAndBackToIdentity) {
    // The parent is turned so that world and local rotation differ. With an unrotated parent, a
    // method that wrote to the wrong space would still pass.
    target_->Parent()->SetRotation(Quaternion::Euler(0, 90, 0));
    adapter_->RotateTo(Vector3(0, 0, 45));
    EXPECT_EQ(Quaternion::Euler(0, 0, 45), target_->Rotation());
    adapter_->RotateToLocal(Vector3(30, 0, 0));
    EXPECT_EQ(Quaternion::Euler(30, 0, 0), target_->LocalRotation());
    adapter_->ResetRotation();
    EXPECT_EQ(Quaternion::identity, target_->Rotation());
    adapter_->ResetLocalRotation();
    EXPECT_EQ(Quaternion::identity, target_->LocalRotation());
    // With no local rotation left, the target takes on the parent's 90 degrees, so the world
    // rotation is no longer the identity.
    EXPECT_EQ(Quaternion::Euler(0, 90, 0), target_->Rotation());
}

TEST(TransformAdapterOwn, WithoutATargetItMovesItsOwnObject) {
    testing_support::SceneRuntime rt;
    auto& adapter = rt.Spawn<TransfomInspectorAdapter>("self");
    // Placed before the first step, which both fills the empty target with the adapter's own
    // transform and records the start position.
    adapter.GetTransform().SetPosition(Vector3(1, 1, 1));
    rt.Step();
    EXPECT_EQ(&adapter.GetTransform(), adapter.target.Get());
    ExpectNear(adapter.StartPosition(), Vector3(1, 1, 1));
    adapter.MoveTo(Vector3(2, 2, 2));
    ExpectNear(adapter.GetTransform().Position(), Vector3(2, 2, 2));
}

}  // namespace
