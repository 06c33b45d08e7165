/*
 * Checks which camera Main picks as cameras are tagged, disabled, enabled again and deactivated.
 */
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "tests/support/SceneTestKit.h"

namespace {

TEST(Camera, MainIsTheFirstEnabledCameraTaggedMain) {
    testing_support::SceneRuntime rt;
    EXPECT_EQ(nullptr, engine::Camera::Main());
    rt.Spawn<engine::Camera>("Untagged");
    EXPECT_EQ(nullptr, engine::Camera::Main());

    auto& first = rt.Spawn<engine::Camera>("First");
    // The tag arrives after the camera was spawned, so Main has to notice tags set later.
    first.GetGameObject().SetTag(engine::Camera::kMainCameraTag);
    auto& second = rt.Spawn<engine::Camera>("Second");
    second.GetGameObject().SetTag(engine::Camera::kMainCameraTag);
    EXPECT_EQ(&first, engine::Camera::Main());

    first.SetEnabled(false);
    EXPECT_EQ(&second, engine::Camera::Main());
    first.SetEnabled(true);
    EXPECT_EQ(&second, engine::Camera::Main()) << "enabled again, it is now the later one";
    // Deactivating the object rules its camera out just as disabling the component does.
    second.GetGameObject().SetActive(false);
    EXPECT_EQ(&first, engine::Camera::Main());
}

}  // namespace
