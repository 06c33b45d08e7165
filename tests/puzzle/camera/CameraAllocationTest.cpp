// The board's camera and screen components allocate nothing per frame once
// running: the lens easing behind a brain, a pulsing lose ring, an object
// kept at its screen height and the holed overlay asked about a held touch.
#include <gtest/gtest.h>

#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/input/Input.h"
#include "engine/math/Rect.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "gameflow/widgets/KV_HoledRawImage.h"
#include "puzzle/board/Tower.h"
#include "puzzle/camera/CameraController.h"
#include "puzzle/camera/FixedScreenHeight.h"
#include "puzzle/camera/LoseRing.h"
#include "tests/puzzle/PuzzleTestKit.h"
#include "tests/support/UiTestKit.h"
#include "tests/support/allocation/AllocationCounter.h"

namespace {

// Puts components that still have work to do into one scene, lets it run in and then counts
// allocations over 30 further frames. Start, the first target, the ring's state check and the
// press all happen before the counter exists, so what they allocate once is left out. The closing
// checks show that the scene was really busy, since idle components would pass the count without
// proving anything.
TEST(CameraComponentsAllocation, SteadyFramesAllocateNothing) {
    testing_support::UiRuntime rt;
    puzzle_test::SetBrickGeometry(8, 1.5f);
    auto& tower = rt.Spawn<Tower>("Tower");
    tower.Grid().Init(10, 8, false);

    auto& camera = rt.Spawn<engine::Camera>("Main Camera");
    camera.GetGameObject().SetTag(engine::Camera::kMainCameraTag);
    camera.GetTransform().SetPosition(engine::Vector3(0, 0, -10));
    camera.GetGameObject().AddComponent<engine::CameraBrain>();
    auto& controller = rt.Spawn<CameraController>("CameraRig");
    auto& view = rt.SpawnUnder<engine::VirtualCamera>(controller.GetTransform(), "TowerCam");
    view.GetTransform().SetLocalEulerAngles(engine::Vector3(30, 0, 0));
    controller.cam = &view;
    controller.sharpness = 0.5f;  // still easing through the counted frames
    rt.Spawn<FixedScreenHeight>("Marker").movementSharpness = 0.5f;

    engine::Material material("Ring");
    auto& renderer = rt.Spawn<engine::MeshRenderer>("LoseRing");
    renderer.SetSharedMaterial(&material);
    auto& ring = renderer.GetGameObject().AddComponent<LoseRing>();
    ring.rend = &renderer;
    ring.frequenciesPerRemainigRings[9] = 2.0f;

    rt.Spawn<engine::ui::EventSystem>("EventSystem");
    auto& canvas = rt.MakeCanvas();
    auto& overlay =
        rt.MakeElement<Kelvane::UI::KV_HoledRawImage>(canvas, engine::Rect(0, 0, 1080, 1920));
    auto& hole =
        rt.MakeObject("Hole", &canvas.GetTransform()).AddComponent<engine::ui::RectTransform>();
    // Pins the hole to one corner of the canvas, so its anchored position can be given in the same
    // numbers as the touch.
    hole.anchorMin = hole.anchorMax = engine::Vector2::zero;
    hole.anchoredPosition = engine::Vector2(500, 900);
    hole.sizeDelta = engine::Vector2(200, 200);
    overlay.hole = &hole;
    int tapped = 0;
    overlay.TappedInside.Add(engine::Delegate<>::Lambda(&overlay, [&tapped] { ++tapped; }));

    // The first step runs Start, which has to come before the target and the ring's state are
    // worked out.
    rt.Step();
    controller.RefreshTargetPoint();
    ring.CheckState();
    engine::Input::MousePress(engine::Vector2(500, 900));
    rt.StepFrames(5);

    testing_support::AllocationCounter counter;
    for (int i = 0; i < 30; ++i) {
        // The touch wanders from x = 500 to 529, a new position for the overlay in each frame yet
        // still within the hole's 200 units.
        engine::Input::MouseMove(engine::Vector2(500.0f + static_cast<float>(i), 900));
        rt.Step();
    }
    EXPECT_EQ(0, counter.Count()) << "last size " << counter.LastSize();
    EXPECT_TRUE(ring.Active());
    // The lens has not arrived, so it was easing in the counted frames.
    EXPECT_NE(controller.TargetFov(), view.lens.fieldOfView);
    // One press is one tap, however long it is held and moved.
    EXPECT_EQ(1, tapped);
}

}  // namespace
