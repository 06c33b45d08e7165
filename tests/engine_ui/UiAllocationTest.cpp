// Counts heap allocations in the UI's per-frame paths: the event system
// feeding touches through the raycast to a button, and the over-UI test that
// gameplay asks every frame a finger is down.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/math/Rect.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"
#include "tests/support/UiTestKit.h"
#include "tests/support/allocation/AllocationCounter.h"

namespace {

TEST(UiAllocation, TouchesOnButtonsAndOverUiTestsAllocateNothing) {
    testing_support::UiRuntime rt;
    auto& canvas = rt.MakeCanvas();
    rt.MakeImage(canvas, engine::Rect(0, 0, 1080, 1920), "Backdrop");
    auto& panel = rt.MakeImage(canvas, engine::Rect(100, 100, 400, 400), "Panel");
    auto& button = rt.MakeImage(panel, engine::Rect(0, 0, 100, 100), "Button")
                       .GetGameObject()
                       .AddComponent<engine::ui::Button>();
    int clicks = 0;
    button.onClick.AddListener([&clicks] { ++clicks; });
    rt.Spawn<engine::ui::EventSystem>("EventSystem");
    const engine::Vector2 onButton(150, 150);
    auto tapFrames = [&] {
        engine::Input::MousePress(onButton);
        rt.Step();
        EXPECT_TRUE(engine::Input::IsPointerOverUi(onButton));
        engine::Input::MouseRelease(onButton);
        rt.Step();
    };
    tapFrames();  // the input queue and the press slots exist now

    testing_support::AllocationCounter counter;
    for (int i = 0; i < 30; ++i) tapFrames();
    EXPECT_EQ(counter.Count(), 0) << "last size " << counter.LastSize();
    EXPECT_EQ(31, clicks);
}

}  // namespace
