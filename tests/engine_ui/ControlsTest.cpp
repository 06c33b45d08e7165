#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/math/Rect.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/VertexHelper.h"
#include "tests/support/UiTestKit.h"

namespace {

using engine::Rect;
using engine::Vector2;
using engine::ui::Button;

const Rect kArea(0, 0, 100, 100);
const Vector2 kPoint(50, 50);

// A button with its image and a count of its clicks.
struct CountedButton {
    Button* button = nullptr;
    int clicks = 0;
    int downs = 0;
    int ups = 0;

    CountedButton(testing_support::UiRuntime& rt, engine::Component& parent, const Rect& area) {
        button = &rt.MakeImage(parent, area, "Button").GetGameObject().AddComponent<Button>();
        button->onClick.AddListener([this] { ++clicks; });
        button->onPointerDown.AddListener([this] { ++downs; });
        button->onPointerUp.AddListener([this] { ++ups; });
    }
};

TEST(UiTap, ClicksTheButtonUnderThePoint) {
    testing_support::UiRuntime rt;
    auto& canvas = rt.MakeCanvas();
    CountedButton left(rt, canvas, kArea);
    CountedButton right(rt, canvas, Rect(200, 0, 100, 100));

    EXPECT_EQ(left.button, engine::ui::Tap(kPoint));
    EXPECT_EQ(1, left.clicks);
    EXPECT_EQ(1, left.downs);
    EXPECT_EQ(1, left.ups);
    EXPECT_EQ(0, right.clicks);
    EXPECT_TRUE(engine::ui::Press(*right.button));
    EXPECT_EQ(1, right.clicks);
    EXPECT_EQ(nullptr, engine::ui::Tap(Vector2(150, 50)));
}

TEST(UiTap, ANonInteractableButtonSwallowsTheTapWithoutClicking) {
    testing_support::UiRuntime rt;
    auto& canvas = rt.MakeCanvas();
    CountedButton under(rt, canvas, kArea);
    CountedButton over(rt, canvas, kArea);

    over.button->interactable = false;
    EXPECT_EQ(over.button, engine::ui::Tap(kPoint));
    EXPECT_FALSE(engine::ui::Press(*over.button));
    EXPECT_EQ(0, over.clicks);
    EXPECT_EQ(0, over.downs);
    EXPECT_EQ(0, under.clicks);

    // A canvas group that forbids interaction does the same.
    over.button->interactable = true;
    auto& group = over.button->GetGameObject().AddComponent<engine::ui::CanvasGroup>();
    group.interactable = false;
    EXPECT_FALSE(over.button->IsInteractable());
    EXPECT_EQ(over.button, engine::ui::Tap(kPoint));
    EXPECT_EQ(0, over.clicks);
    EXPECT_EQ(0, under.clicks);
}

TEST(UiTap, PressOnACoveredButtonHitsTheCoverInstead) {
    testing_support::UiRuntime rt;
    auto& canvas = rt.MakeCanvas();
    CountedButton covered(rt, canvas, kArea);
    CountedButton cover(rt, canvas, kArea);
    EXPECT_FALSE(engine::ui::Press(*covered.button));
    EXPECT_EQ(0, covered.clicks);
    EXPECT_EQ(1, cover.clicks);
}

TEST(UiTap, TheGraphicHitPassesThePressToTheNearestHandlerAbove) {
    testing_support::UiRuntime rt;
    auto& canvas = rt.MakeCanvas();
    CountedButton button(rt, canvas, kArea);
    auto& label = rt.MakeElement<engine::ui::Text>(*button.button, kArea, "Label");
    label.text = "Play";
    EXPECT_EQ(button.button, engine::ui::Tap(kPoint));
    EXPECT_EQ(1, button.clicks);
}

TEST(UiPointer, AReleaseAwayFromThePressedButtonIsNoClick) {
    testing_support::UiRuntime rt;
    auto& canvas = rt.MakeCanvas();
    CountedButton button(rt, canvas, kArea);
    CountedButton other(rt, canvas, Rect(200, 0, 100, 100));

    engine::ui::PointerDown(3, kPoint);
    engine::ui::PointerUp(3, Vector2(250, 50));
    EXPECT_EQ(1, button.downs);
    EXPECT_EQ(1, button.ups);
    EXPECT_EQ(0, button.clicks);
    EXPECT_EQ(0, other.ups);
    EXPECT_EQ(0, other.clicks);

    engine::ui::PointerDown(3, kPoint);
    engine::ui::PointerUp(3, kPoint, /*canceled=*/true);
    EXPECT_EQ(0, button.clicks);
    // A release of a finger that never pressed does nothing.
    engine::ui::PointerUp(4, kPoint);
    EXPECT_EQ(2, button.ups);
}

TEST(UiPointer, APressedButtonDestroyedBeforeTheReleaseGetsNothing) {
    testing_support::UiRuntime rt;
    auto& canvas = rt.MakeCanvas();
    CountedButton button(rt, canvas, kArea);
    engine::ui::PointerDown(1, kPoint);
    engine::Destroy(&button.button->GetGameObject());
    rt.Step();
    engine::ui::PointerUp(1, kPoint);
    EXPECT_EQ(0, button.ups);
    EXPECT_EQ(0, button.clicks);
}

// Hears the presses of its object beside the button there, and notes what
// each raycast of the UI was for.
class PressProbe : public engine::Behaviour, public engine::ui::PointerHandler {
  public:
    void OnPointerDown(const engine::ui::PointerEventData&) override { log.push_back("down"); }
    void OnPointerUp(const engine::ui::PointerEventData&) override { log.push_back("up"); }
    void OnPointerClick(const engine::ui::PointerEventData&) override { log.push_back("click"); }
    std::vector<std::string> log;
};

class PurposeGraphic : public engine::ui::Graphic {
  public:
    bool Raycast(const Vector2&, const engine::Camera*) override {
        purposes.push_back(engine::ui::CurrentRaycastPurpose());
        return true;
    }
    std::vector<engine::ui::RaycastPurpose> purposes;
};

TEST(UiPointer, EveryEnabledHandlerOfThePressedObjectHearsThePress) {
    testing_support::UiRuntime rt;
    auto& canvas = rt.MakeCanvas();
    CountedButton button(rt, canvas, kArea);
    auto& probe = button.button->GetGameObject().AddComponent<PressProbe>();
    EXPECT_EQ(button.button, engine::ui::Tap(kPoint));
    EXPECT_EQ(1, button.clicks);
    EXPECT_EQ((std::vector<std::string>{"down", "up", "click"}), probe.log);
    EXPECT_TRUE(engine::ui::Press(*button.button));
    EXPECT_EQ(2, button.clicks);

    probe.log.clear();
    probe.SetEnabled(false);
    engine::ui::Tap(kPoint);
    EXPECT_TRUE(probe.log.empty());
    EXPECT_EQ(3, button.clicks);
}

TEST(UiPointer, APressIsRaycastOnceWhenItBeginsAndOnceWhenItEnds) {
    testing_support::UiRuntime rt;
    auto& canvas = rt.MakeCanvas();
    auto& graphic = rt.MakeElement<PurposeGraphic>(canvas, kArea);
    graphic.GetGameObject().AddComponent<engine::ui::Button>();
    using engine::ui::RaycastPurpose;
    engine::ui::PointerDown(1, kPoint);
    engine::ui::IsPointerOverUi(kPoint);
    engine::ui::PointerUp(1, kPoint);
    EXPECT_EQ((std::vector<RaycastPurpose>{RaycastPurpose::PressBegan, RaycastPurpose::Query,
                                           RaycastPurpose::PressReleased}),
              graphic.purposes);
    EXPECT_EQ(RaycastPurpose::Query, engine::ui::CurrentRaycastPurpose());
}

TEST(UiEventSystem, TouchesClickButtonsFrameByFrame) {
    testing_support::UiRuntime rt;
    auto& canvas = rt.MakeCanvas();
    CountedButton button(rt, canvas, kArea);
    rt.Spawn<engine::ui::EventSystem>("EventSystem");

    engine::Input::MousePress(kPoint);
    rt.Step();
    EXPECT_EQ(1, button.downs);
    EXPECT_EQ(0, button.clicks);
    engine::Input::MouseRelease(kPoint);
    rt.Step();
    EXPECT_EQ(1, button.clicks);
}

TEST(CanvasGroup, AlphaMultipliesAndFlagsInheritDownTheHierarchy) {
    testing_support::UiRuntime rt;
    auto& canvas = rt.MakeCanvas();
    auto& panel = rt.MakeImage(canvas, kArea, "Panel");
    auto& inner = rt.MakeImage(panel, kArea, "Inner");
    inner.color.a = 0.5f;
    auto& outerGroup = panel.GetGameObject().AddComponent<engine::ui::CanvasGroup>();
    auto& innerGroup = inner.GetGameObject().AddComponent<engine::ui::CanvasGroup>();
    outerGroup.alpha = 0.5f;
    outerGroup.interactable = false;
    innerGroup.alpha = 0.8f;

    const engine::ui::GroupState state = engine::ui::InheritedGroupState(inner.GetGameObject());
    EXPECT_FLOAT_EQ(0.4f, state.alpha);
    EXPECT_FALSE(state.interactable);
    EXPECT_TRUE(state.blocksRaycasts);
    EXPECT_FLOAT_EQ(0.2f, inner.EffectiveAlpha());
    EXPECT_FLOAT_EQ(0.5f, panel.EffectiveAlpha());

    innerGroup.ignoreParentGroups = true;
    EXPECT_FLOAT_EQ(0.8f, engine::ui::InheritedGroupState(inner.GetGameObject()).alpha);
    EXPECT_TRUE(engine::ui::InheritedGroupState(inner.GetGameObject()).interactable);
}

TEST(Toggle, AClickFlipsItAndOnlyChangesNotify) {
    testing_support::UiRuntime rt;
    auto& canvas = rt.MakeCanvas();
    auto& toggle = rt.MakeElement<engine::ui::Toggle>(canvas, kArea, "Toggle");
    toggle.GetGameObject().AddComponent<engine::ui::Image>();
    std::vector<bool> heard;
    toggle.onValueChanged.AddListener([&heard](bool on) { heard.push_back(on); });

    engine::ui::Tap(kPoint);
    engine::ui::Tap(kPoint);
    toggle.SetIsOn(false);  // already off
    toggle.SetIsOnWithoutNotify(true);
    EXPECT_TRUE(toggle.IsOn());
    toggle.interactable = false;
    engine::ui::Tap(kPoint);
    EXPECT_TRUE(toggle.IsOn());
    EXPECT_EQ((std::vector<bool>{true, false}), heard);
}

TEST(Slider, ValuesStayInRangeAndChangesNotify) {
    testing_support::UiRuntime rt;
    auto& canvas = rt.MakeCanvas();
    auto& slider = rt.MakeElement<engine::ui::Slider>(canvas, Rect(0, 0, 200, 20), "Slider");
    slider.GetGameObject().AddComponent<engine::ui::Image>();
    std::vector<float> heard;
    slider.onValueChanged.AddListener([&heard](float v) { heard.push_back(v); });

    slider.SetRange(10.0f, 20.0f);  // lifts the value to the new min
    slider.SetValue(25.0f);
    slider.SetValue(20.0f);  // unchanged: no call
    slider.SetValue(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(10.0f, slider.Value());
    // A press a quarter of the way along jumps there.
    engine::ui::Tap(Vector2(50, 10));
    EXPECT_FLOAT_EQ(12.5f, slider.Value());
    EXPECT_FLOAT_EQ(0.25f, slider.NormalizedValue());
    slider.wholeNumbers = true;
    slider.SetValue(13.6f);
    EXPECT_EQ((std::vector<float>{10.0f, 20.0f, 10.0f, 12.5f, 14.0f}), heard);
}

TEST(Image, FillAmountStaysWithinZeroAndOne) {
    testing_support::UiRuntime rt;
    auto& image = rt.MakeImage(rt.MakeCanvas(), kArea);
    image.SetFillAmount(0.3f);
    EXPECT_FLOAT_EQ(0.3f, image.FillAmount());
    image.SetFillAmount(2.0f);
    EXPECT_FLOAT_EQ(1.0f, image.FillAmount());
    image.SetFillAmount(-1.0f);
    EXPECT_FLOAT_EQ(0.0f, image.FillAmount());
    image.SetFillAmount(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(0.0f, image.FillAmount());
}

TEST(Graphic, DefaultMeshIsOneQuadOverItsRectangleInItsColour) {
    testing_support::UiRuntime rt;
    auto& image = rt.MakeElement<engine::ui::RawImage>(rt.MakeCanvas(), Rect(10, 20, 40, 30));
    image.color = engine::Color(1.0f, 0.0f, 0.0f, 0.5f);
    engine::ui::VertexHelper mesh;
    mesh.AddTriangle(7, 7, 7);  // whatever was there is cleared
    image.PopulateMesh(mesh);

    // Its own units, around its pivot (bottom-left here).
    testing_support::ExpectQuad(mesh, Rect(0, 0, 40, 30), engine::Color32(255, 0, 0, 128));
}

TEST(ScrollRect, NormalizedPositionMovesTheContentUnderTheViewport) {
    testing_support::UiRuntime rt;
    auto& canvas = rt.MakeCanvas();
    canvas.scaleFactor = 2.0f;  // positions in pixels, content moved in units
    auto& view = rt.MakeElement<engine::ui::ScrollRect>(canvas, Rect(0, 0, 100, 200), "View");
    auto& content = rt.MakeImage(view, Rect(0, 0, 100, 1000), "Content");
    view.content = content.Rect();

    view.SetVerticalNormalizedPosition(1.0f);  // top of the content at the top
    EXPECT_FLOAT_EQ(400.0f, content.Rect()->WorldRect().YMax());
    EXPECT_FLOAT_EQ(1.0f, view.VerticalNormalizedPosition());
    view.SetVerticalNormalizedPosition(0.0f);
    EXPECT_FLOAT_EQ(0.0f, content.Rect()->WorldRect().YMin());
    view.SetVerticalNormalizedPosition(0.25f);
    EXPECT_FLOAT_EQ(0.25f, view.VerticalNormalizedPosition());
    EXPECT_FLOAT_EQ(-400.0f, content.Rect()->WorldRect().YMin());

    // Content no wider than the view: nothing to scroll.
    view.SetHorizontalNormalizedPosition(1.0f);
    EXPECT_FLOAT_EQ(0.0f, view.HorizontalNormalizedPosition());
    EXPECT_FLOAT_EQ(0.0f, content.Rect()->WorldRect().x);
    view.vertical = false;
    view.SetVerticalNormalizedPosition(1.0f);
    EXPECT_FLOAT_EQ(0.25f, view.VerticalNormalizedPosition());
}

}  // namespace
