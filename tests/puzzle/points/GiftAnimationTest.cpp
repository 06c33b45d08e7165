// The points bar's gift: it flies on a curve from its resting place on the
// HUD to the dropper's piece on screen, growing to full size, opens, bursts
// and goes back to rest; a loaded level puts it back at once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Screen.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/render/SkeletonPlayer.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "framework/animation/KV_UtilityAnimations.h"
#include "puzzle/mesh/BrickMeshGenerator.h"
#include "puzzle/pieces/PieceDropper.h"
#include "puzzle/points/PointsManager.h"
#include "tests/puzzle/BoardFixture.h"
#include "tests/support/allocation/AllocationCounter.h"

namespace {

using engine::Vector2;
using engine::Vector3;

// The points of an 8-column board with the HUD's gift: a skeleton on an
// overlay canvas, resting at the top left at 0.6 of its size, whose view
// grows it back from nothing to that size in its custom animation 0, and a
// main camera looking at the tower from the front.
class GiftOnHud : public testing::Test {
  protected:
    static constexpr float kRestScale = 0.6f;

    GiftOnHud() {
        engine::Screen::SetResolution(1080, 1920);
        engine::GameObject& eye = fixture.rt.MakeObject("Camera");
        eye.SetTag(engine::Camera::kMainCameraTag);
        eye.GetTransform().SetPosition(Vector3(0.0f, 8.0f, -30.0f));
        camera = &eye.AddComponent<engine::Camera>();
        dropper.GetTransform().SetPosition(Vector3(0.0f, 12.0f, 0.0f));

        engine::GameObject& hud = fixture.rt.MakeObject("Hud");
        hud.AddComponent<engine::ui::RectTransform>();
        hud.AddComponent<engine::ui::Canvas>();
        rest = &Element(hud, "GiftStartPoint", Vector2(150.0f, 1750.0f));
        engine::ui::RectTransform& giftRect = Element(hud, "Gift", Vector2(150.0f, 1750.0f));
        engine::GameObject& giftObject = giftRect.GetGameObject();
        giftObject.SetActive(false);
        giftRect.GetTransform().SetLocalScale(Vector3::one * kRestScale);
        gift = &giftObject.AddComponent<engine::SkeletonPlayer>();
        gift->AnimationState().RegisterAnimation("idle", 1.0f);
        gift->AnimationState().RegisterAnimation("open", 0.5f);
        view = &giftObject.AddComponent<Kelvane::Utility::KV_UtilityAnimations>();
        view->popInWhenEnabled = false;
        Kelvane::Utility::AnimationElement grow;
        grow.type = Kelvane::Utility::AnimationType::Scale;
        grow.axis = 7;
        grow.startValue = Vector3::zero;
        grow.endValue = Vector3::one * kRestScale;
        grow.ease = engine::Ease::Linear;
        view->customAnimations.push_back({0.3f, {grow}});
        giftObject.SetActive(true);

        points.giftAnim = view;
        points.giftSkeleton = gift;
        points.giftIdleAnimation = "idle";
        points.giftOpenAnimation = "open";
        points.giftStartPoint = &rest->GetTransform();
        points.onGiftCharge.AddListener([this] { charges.push_back(Now()); });
        points.onGiftOpen.AddListener([this] { opens.push_back(Now()); });
    }

    // A point of the canvas, by its bottom-left anchored pivot.
    engine::ui::RectTransform& Element(engine::GameObject& parent, const std::string& name,
                                       const Vector2& at) {
        engine::GameObject& object = fixture.rt.MakeObject(name, &parent.GetTransform());
        auto& rect = object.AddComponent<engine::ui::RectTransform>();
        rect.anchorMin = rect.anchorMax = Vector2::zero;
        rect.anchoredPosition = at;
        rect.sizeDelta = Vector2(120.0f, 120.0f);
        return rect;
    }

    double Now() const { return engine::Time::ScaledTime(); }
    Vector2 GiftOnScreen() const {
        return gift->GetComponent<engine::ui::RectTransform>()->ScreenPosition();
    }
    float GiftScale() const { return gift->GetTransform().LocalScale().x; }
    std::string Track() const {
        const auto* entry = gift->AnimationState().GetCurrent(0);
        return entry != nullptr ? entry->name : "";
    }
    // Where the dropper's piece shows: the middle of the facing brick.
    Vector2 DropperOnScreen() const {
        const Vector3 piece = dropper.GetTransform().Position() +
                              Vector3::forward * BrickMeshGenerator::DistanceFromCenter() +
                              Vector3::up * (BrickMeshGenerator::BrickHeight() * 0.5f);
        const Vector3 screen = camera->WorldToScreenPoint(piece);
        return Vector2(screen.x, screen.y);
    }

    puzzle_test::BoardFixture fixture{puzzle_test::BoardSize{8, 10}};
    PieceDropper& dropper = fixture.BuildDropper();
    PointsManager& points = fixture.Builder().BuildPoints(dropper);
    engine::Camera* camera = nullptr;
    engine::ui::RectTransform* rest = nullptr;
    engine::SkeletonPlayer* gift = nullptr;
    Kelvane::Utility::KV_UtilityAnimations* view = nullptr;
    std::vector<double> charges;
    std::vector<double> opens;
};

TEST_F(GiftOnHud, FliesToTheDropperOnACurveOpensThenGoesBackToRest) {
    fixture.rt.Step();
    const Vector2 start = rest->ScreenPosition();
    const Vector2 target = DropperOnScreen();
    ASSERT_GT((target - start).Magnitude(), 100.0f);
    EXPECT_FLOAT_EQ(points.GiftExplosionTime(), 1.85f);

    // A quarter of a second at 60 frames: t grows by 1/15 a frame, the
    // first step within the start.
    points.PlayGiftAnimation();
    fixture.rt.StepFrames(7);
    const float t = 8.0f / 15.0f;
    const float along = engine::Mathf::SmoothStep(0.0f, 1.0f, t * t);
    const float up = engine::Mathf::SmoothStep(0.0f, 1.0f, t * t * t);
    EXPECT_NEAR(GiftOnScreen().x, start.x + (target.x - start.x) * along, 0.01f);
    EXPECT_NEAR(GiftOnScreen().y, start.y + (target.y - start.y) * up, 0.01f);
    EXPECT_NEAR(GiftScale(), kRestScale + (1.0f - kRestScale) * along, 1e-5f);
    EXPECT_TRUE(charges.empty());

    for (int frame = 0; frame < 10 && charges.empty(); ++frame) fixture.rt.Step();
    ASSERT_EQ(charges.size(), 1u);
    EXPECT_NEAR(GiftOnScreen().x, target.x, 0.01f);
    EXPECT_NEAR(GiftOnScreen().y, target.y, 0.01f);
    EXPECT_FLOAT_EQ(GiftScale(), 1.0f);
    EXPECT_EQ(Track(), "open");

    // The open animation plays out, then the gift is back at rest, hidden,
    // and its view grows it back to its resting size.
    fixture.rt.StepSeconds(0.45);
    EXPECT_EQ(Track(), "open");
    for (int frame = 0; frame < 10 && Track() == "open"; ++frame) fixture.rt.Step();
    EXPECT_EQ(Track(), "idle");
    EXPECT_LT(GiftScale(), 0.1f * kRestScale);
    EXPECT_NEAR(GiftOnScreen().x, start.x, 0.01f);
    EXPECT_NEAR(GiftOnScreen().y, start.y, 0.01f);
    fixture.rt.StepSeconds(0.3);
    EXPECT_FLOAT_EQ(GiftScale(), kRestScale);

    // It bursts open the travel and the explosion time after it charged.
    EXPECT_TRUE(opens.empty());
    fixture.rt.StepSeconds(1.5);
    ASSERT_EQ(opens.size(), 1u);
    EXPECT_NEAR(opens[0] - charges[0], 1.85, 1.5 / 60.0);
    EXPECT_EQ(charges.size(), 1u);
}

TEST_F(GiftOnHud, WithoutATravelTimeTheGiftArrivesInItsFirstStep) {
    points.giftTravelDuration = 0.0f;
    fixture.rt.Step();
    points.PlayGiftAnimation();
    EXPECT_NEAR(GiftOnScreen().x, DropperOnScreen().x, 0.01f);
    EXPECT_NEAR(GiftOnScreen().y, DropperOnScreen().y, 0.01f);
    fixture.rt.Step();
    EXPECT_EQ(charges.size(), 1u);
}

TEST_F(GiftOnHud, ALoadedLevelPutsTheGiftBackAtRestIdleAndAtItsSceneScale) {
    // Loaded before the manager's first frame: the gift keeps the scale the
    // scene gave it.
    fixture.levelLoaded.Raise();
    EXPECT_FLOAT_EQ(points.GiftStartScale(), kRestScale);
    EXPECT_FLOAT_EQ(GiftScale(), kRestScale);
    EXPECT_EQ(Track(), "idle");

    // Loaded while the gift flies: the flight stops where it was and the
    // gift goes back.
    fixture.rt.Step();
    points.PlayGiftAnimation();
    fixture.rt.StepFrames(5);
    ASSERT_GT(GiftScale(), kRestScale);
    fixture.levelLoaded.Raise();
    EXPECT_FLOAT_EQ(GiftScale(), kRestScale);
    EXPECT_NEAR(GiftOnScreen().x, rest->ScreenPosition().x, 0.01f);
    EXPECT_NEAR(GiftOnScreen().y, rest->ScreenPosition().y, 0.01f);
    fixture.rt.StepSeconds(3.0);
    EXPECT_TRUE(charges.empty());
    EXPECT_TRUE(opens.empty());
}

TEST_F(GiftOnHud, WithoutAMainCameraTheGiftGrowsWhereItRests) {
    camera->GetGameObject().SetTag(0);
    fixture.rt.Step();
    points.PlayGiftAnimation();
    fixture.rt.StepSeconds(0.3);
    ASSERT_EQ(charges.size(), 1u);
    EXPECT_NEAR(GiftOnScreen().x, rest->ScreenPosition().x, 0.01f);
    EXPECT_NEAR(GiftOnScreen().y, rest->ScreenPosition().y, 0.01f);
    EXPECT_FLOAT_EQ(GiftScale(), 1.0f);
}

TEST_F(GiftOnHud, AFlyingGiftAndAnEasingBarAllocateNothingPerFrame) {
    auto& fill = fixture.rt.Spawn<engine::ui::Image>("BarFill");
    points.barFill = &fill;
    points.giftTravelDuration = 10.0f;
    fixture.rt.Step();
    fixture.ringDestroyed.Raise();
    points.PlayGiftAnimation();
    fixture.rt.StepFrames(5);
    {
        testing_support::AllocationCounter counter;
        fixture.rt.StepFrames(100);
        EXPECT_EQ(counter.Count(), 0) << "last allocation: " << counter.LastSize() << " bytes";
    }
    // Both were really moving: the image, full as it was made, is still on
    // its way down to the bar's 5 of 150.
    EXPECT_LT(fill.FillAmount(), 1.0f);
    EXPECT_GT(fill.FillAmount(), points.TargetFill() + 0.001f);
    EXPECT_GT(GiftScale(), kRestScale);
    EXPECT_TRUE(charges.empty());
}

}  // namespace
