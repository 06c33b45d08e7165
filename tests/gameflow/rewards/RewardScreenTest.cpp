// The reward screen showing a box, driven as the player and the scene do.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "framework/animation/KV_UtilityAnimations.h"
#include "framework/sequences/KV_Sequence.h"
#include "gameflow/rewards/KV_Reward.h"
#include "gameflow/rewards/KV_RewardAction_EventRaiser.h"
#include "gameflow/rewards/KV_RewardBox.h"
#include "gameflow/rewards/KV_RewardBoxEvent.h"
#include "gameflow/rewards/KV_RewardScreen.h"
#include "tests/support/CaseName.h"
#include "tests/support/UiTestKit.h"

namespace {

using Kelvane::Quests::KV_Reward;
using Kelvane::Quests::KV_RewardAction_EventRaiser;
using Kelvane::Quests::KV_RewardBox;
using Kelvane::Quests::KV_RewardBoxEvent;
using Kelvane::Quests::KV_RewardBoxEventSimpleListener;
using Kelvane::Quests::KV_RewardScreen;
using Kelvane::UI::KV_UI_Panel;
using Kelvane::Utility::KV_Sequence;
using Kelvane::Utility::KV_UtilityAnimations;
using Step = KV_Sequence::Step;

// Frames of an eighth of a second and a delay of a quarter: every wait is
// two frames, exactly.
constexpr double kFrame = 0.125;
constexpr float kDelay = 0.25f;
constexpr int kSlots = 5;
const engine::Vector2 kScreenPosition{10.0f, 20.0f};

// A reward screen as a scene builds one: a panel that opens through its
// show sequence (play the rewards, wait for them, then let a tap close),
// five slots of an icon that pops in and an amount, two layouts, and a tap
// area over the whole screen bound to StepForward.
class RewardScreenScene : public ::testing::Test {
  protected:
    RewardScreenScene() {
        engine::ui::Canvas& canvas = rt.MakeCanvas();
        engine::GameObject& object = rt.MakeObject("RewardScreen", &canvas.GetTransform());
        object.SetActive(false);
        auto& rect = object.AddComponent<engine::ui::RectTransform>();
        rect.anchoredPosition = kScreenPosition;
        screen_ = &object.AddComponent<KV_RewardScreen>();
        closes = 0;

        for (int i = 0; i < kSlots; ++i) {
            engine::ui::Image& icon =
                rt.MakeImage(*screen_, engine::Rect(0, 0, 50, 50), "Icon" + std::to_string(i));
            icon.GetGameObject().AddComponent<KV_UtilityAnimations>();
            icon.GetGameObject().SetActive(false);
            auto& amount = rt.MakeElement<engine::ui::Text>(*screen_, engine::Rect(0, 0, 50, 20),
                                                            "Amount" + std::to_string(i));
            screen_->slots.push_back(
                {engine::Ref<engine::ui::Image>(icon), engine::Ref<engine::ui::Text>(amount)});
        }
        screen_->configurations = {
            {{{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}},
            {{{-100, 0}, {0, 0}, {100, 0}, {-50, 100}, {50, 100}}},
        };
        screen_->rewardAppearanceDelay = kDelay;
        screen_->triggerEvent = engine::Ref<KV_RewardBoxEvent>(trigger);

        engine::GameObject& sequenceObject = rt.MakeObject("ShowSequence");
        sequence_ = &sequenceObject.AddComponent<KV_Sequence>();
        sequence_->useUnscaledTime = true;
        sequence_->steps = {EventStep([this] { screen_->PlayRewardAppearSequence(); }),
                            TypedStep(Step::Type::WaitForContinue),
                            EventStep([this] { screen_->SetCanBeClosed(true); })};
        screen_->appearSequence = engine::Ref<KV_Sequence>(*sequence_);
        screen_->openSequence = engine::Ref<KV_Sequence>(*sequence_);
        screen_->openCloseMode = KV_UI_Panel::Mode::Sequences | KV_UI_Panel::Mode::Events;
        screen_->onClose.AddListener([this] { ++closes; });

        // The tap area covers the screen, above the slots.
        engine::ui::Image& area = rt.MakeImage(canvas, engine::Rect(0, 0, 1080, 1920), "TapArea");
        area.color.a = 0.0f;
        auto& button = area.GetGameObject().AddComponent<engine::ui::Button>();
        button.onClick.AddListener([this] { screen_->StepForward(); });

        object.SetActive(true);
        for (std::size_t i = 0; i < actions_.size(); ++i)
            actions_[i].icon = "icon" + std::to_string(i);
        engine::Time::SetTimeScale(0.0f);  // the show runs in real time
    }

    static Step TypedStep(Step::Type type) {
        Step step;
        step.type = type;
        return step;
    }
    static Step EventStep(std::function<void()> call) {
        Step step = TypedStep(Step::Type::Event);
        step.onStep.AddListener(std::move(call));
        return step;
    }

    // A box of `count` rewards; reward i shows "icon<first + i>" and the
    // amount first + i.
    KV_RewardBox Box(int count, int first = 0) {
        std::vector<KV_Reward> rewards;
        for (int i = 0; i < count; ++i)
            rewards.emplace_back(&actions_[static_cast<std::size_t>(first + i)], first + i);
        return KV_RewardBox(std::move(rewards));
    }

    engine::ui::Image& Icon(int slot) {
        return *screen_->slots[static_cast<std::size_t>(slot)].icon.Get();
    }
    engine::ui::Text& Amount(int slot) {
        return *screen_->slots[static_cast<std::size_t>(slot)].amount.Get();
    }
    engine::Vector2 Position(int slot) {
        return Icon(slot).GetComponent<engine::ui::RectTransform>()->anchoredPosition;
    }
    void Tap() { engine::ui::Tap(engine::Vector2(540, 960)); }

    // Steps frames, noting the frame in which each slot first shows a
    // sprite and the one in which the show sequence was released.
    struct Timeline {
        std::vector<int64_t> shown = std::vector<int64_t>(kSlots, -1);
        int64_t released = -1;
    };
    void Watch(Timeline& timeline, int frames) {
        for (int f = 0; f < frames; ++f) {
            const bool waitingBefore = sequence_->WaitingForContinue();
            rt.Step(kFrame);
            const int64_t now = engine::Time::FrameCount();
            for (int i = 0; i < kSlots; ++i)
                if (timeline.shown[static_cast<std::size_t>(i)] < 0 && !Icon(i).sprite.empty())
                    timeline.shown[static_cast<std::size_t>(i)] = now;
            if (timeline.released < 0 && waitingBefore && !sequence_->WaitingForContinue())
                timeline.released = now;
        }
    }

    testing_support::UiRuntime rt;
    KV_RewardBoxEvent trigger;
    KV_RewardScreen* screen_ = nullptr;
    KV_Sequence* sequence_ = nullptr;
    std::array<KV_RewardAction_EventRaiser, 8> actions_;
    int closes = 0;
};

struct LayoutCase {
    std::string name;
    int rewards;
    // The layout the box uses.
    int layout;
    // Frames from the last reward shown to the sequence's release.
    int releaseAfter;
};
void PrintTo(const LayoutCase& c, std::ostream* out) { *out << c.name; }

class RewardScreenLayouts : public RewardScreenScene,
                            public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(RewardScreenLayouts, ShowsEachRewardAfterItsRealTimeDelayThenReleasesTheSequence) {
    const LayoutCase& c = GetParam();
    trigger.Raise(Box(c.rewards));
    Timeline timeline;
    Watch(timeline, 30);

    const int shownCount = std::min(c.rewards, kSlots);
    int64_t last = -1;
    for (int i = 0; i < kSlots; ++i) {
        SCOPED_TRACE("slot " + std::to_string(i));
        const int64_t shown = timeline.shown[static_cast<std::size_t>(i)];
        if (i >= shownCount) {
            // Untouched: hidden, empty, where it was.
            EXPECT_EQ(shown, -1);
            EXPECT_FALSE(Icon(i).GetGameObject().ActiveSelf());
            EXPECT_EQ(Amount(i).text, "");
            EXPECT_EQ(Position(i), engine::Vector2::zero);
            continue;
        }
        // Each reward waits its two frames of real time.
        if (last >= 0) {
            EXPECT_EQ(shown - last, 2);
        }
        last = shown;
        EXPECT_EQ(Icon(i).sprite, "icon" + std::to_string(i));
        EXPECT_EQ(Amount(i).text, std::to_string(i));
        EXPECT_TRUE(Icon(i).GetGameObject().ActiveSelf());
        const engine::Vector2 offset = screen_->configurations[static_cast<std::size_t>(c.layout)]
                                           .positions[static_cast<std::size_t>(i)];
        EXPECT_EQ(Position(i), kScreenPosition + offset);
    }
    ASSERT_GE(timeline.released, 0);
    if (last >= 0) {
        EXPECT_EQ(timeline.released - last, c.releaseAfter);
    }
    EXPECT_FALSE(screen_->Showing());
    // The sequence went on and let the next tap close the screen.
    EXPECT_TRUE(screen_->CanBeClosed());
    Tap();
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(screen_->CanBeClosed());
}

INSTANTIATE_TEST_SUITE_P(RewardScreen, RewardScreenLayouts,
                         ::testing::Values(LayoutCase{"OneRewardUsesTheFirstLayout", 1, 0, 1},
                                           LayoutCase{"ThreeRewardsUseTheLastOfTwoLayouts", 3, 1,
                                                      1},
                                           LayoutCase{"MoreRewardsThanSlotsShowWhatFits", 6, 1, 0},
                                           LayoutCase{"AnEmptyBoxShowsNothing", 0, 0, 1}),
                         testing_support::CaseName());

TEST_F(RewardScreenScene, ATapSkipsTheCurrentWaitOnly) {
    screen_->rewardAppearanceDelay = 1.0f;  // eight frames
    trigger.Raise(Box(2));
    Timeline timeline;
    Watch(timeline, 2);  // the show has begun its first wait
    ASSERT_TRUE(screen_->Showing());
    ASSERT_EQ(timeline.shown[0], -1);
    const int64_t tapped = engine::Time::FrameCount();
    Tap();
    EXPECT_FALSE(screen_->CanBeClosed());
    EXPECT_EQ(closes, 0);
    Watch(timeline, 20);
    // Shown in the frame after the tap; the second waits its full second.
    EXPECT_EQ(timeline.shown[0], tapped + 1);
    EXPECT_EQ(timeline.shown[1], timeline.shown[0] + 8);
}

TEST_F(RewardScreenScene, TapOnceClosableClosesTheScreenAndStopsTheShow) {
    trigger.Raise(Box(3));
    Timeline timeline;
    Watch(timeline, 4);  // the first reward is shown, the second is waiting
    ASSERT_GE(timeline.shown[0], 0);
    ASSERT_EQ(timeline.shown[1], -1);
    screen_->SetCanBeClosed(true);
    Tap();
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(screen_->Showing());
    Watch(timeline, 20);
    EXPECT_EQ(timeline.shown[1], -1);
    EXPECT_EQ(timeline.shown[2], -1);
    EXPECT_EQ(sequence_->Playing(), 0);
}

TEST_F(RewardScreenScene, BoxArrivingDuringAShowGoesOnFromTheRewardReached) {
    trigger.Raise(Box(3));
    Timeline timeline;
    Watch(timeline, 4);
    ASSERT_GE(timeline.shown[0], 0);
    // A new box of two, while the second reward of the first is waiting.
    trigger.Raise(Box(2, 5));
    EXPECT_EQ(screen_->box.Length(), 2);
    Watch(timeline, 20);
    EXPECT_EQ(Icon(0).sprite, "icon0");
    EXPECT_EQ(Icon(1).sprite, "icon6");
    EXPECT_EQ(Amount(1).text, "6");
    EXPECT_EQ(timeline.shown[2], -1);
    EXPECT_GE(timeline.released, 0);

    // A shorter box than the reward reached ends the show without reading
    // past it.
    trigger.Raise(Box(3));
    Watch(timeline, 4);
    trigger.Raise(Box(1, 7));
    Watch(timeline, 20);
    EXPECT_FALSE(screen_->Showing());
}

TEST_F(RewardScreenScene, LayoutsShortOfOffsetsLeaveRewardsWhereTheirSlotsAre) {
    const std::vector<std::vector<KV_RewardScreen::Configuration>> layouts = {{}, {{{{5, 5}}}}};
    for (const auto& configurations : layouts) {
        SCOPED_TRACE(std::to_string(configurations.size()) + " layouts");
        screen_->configurations = configurations;
        engine::LogCapture logs;
        trigger.Raise(Box(3));
        Timeline timeline;
        Watch(timeline, 12);
        for (int i = 0; i < 3; ++i) EXPECT_GE(timeline.shown[static_cast<std::size_t>(i)], 0);
        const bool placedFirst = !configurations.empty();
        EXPECT_EQ(Position(0),
                  placedFirst ? kScreenPosition + engine::Vector2(5, 5) : engine::Vector2::zero);
        EXPECT_EQ(Position(2), engine::Vector2::zero);
        EXPECT_EQ(logs.CountContaining(engine::LogType::Warning, "has no offset for slot"),
                  placedFirst ? 2 : 3);
        Tap();  // closes: the sequence let it
        for (int i = 0; i < kSlots; ++i) Icon(i).sprite.clear();
    }
}

TEST_F(RewardScreenScene, HearsItsTriggerOnlyWhileEnabled) {
    screen_->SetEnabled(false);
    trigger.Raise(Box(1));
    rt.StepFrames(10, kFrame);
    EXPECT_EQ(sequence_->Playing(), 0);
    EXPECT_EQ(screen_->box.Length(), 0);

    // Others hear the same event through the simple listener.
    auto& listener = rt.Spawn<KV_RewardBoxEventSimpleListener>("Listener");
    std::vector<int32_t> heard;
    listener.onRaise.AddListener([&](const KV_RewardBox& box) { heard.push_back(box.Length()); });
    listener.eventReferences = {engine::Ref<KV_RewardBoxEvent>(trigger)};
    listener.Register();
    screen_->SetEnabled(true);
    trigger.Raise(Box(2));
    EXPECT_EQ(screen_->box.Length(), 2);
    EXPECT_EQ(heard, std::vector<int32_t>{2});
}

TEST(RewardScreen, GridPositionsCentreEachRowAndGoUpRowByRow) {
    struct Case {
        int32_t index, total, perRow;
        engine::Vector3 expected;
    };
    const engine::Vector2 centre{10.0f, 20.0f};
    const Case cases[] = {
        {0, 1, 3, {10, 20, 0}},   {0, 5, 3, {-90, 20, 0}}, {2, 5, 3, {110, 20, 0}},
        {3, 5, 3, {-90, 120, 0}}, {4, 5, 3, {10, 120, 0}}, {1, 2, 3, {60, 20, 0}},
        {0, 2, 3, {-40, 20, 0}},  {2, 4, 0, {10, 220, 0}}, {1, 0, 4, {10, 120, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(
            KV_RewardScreen::GetRewardGridPosition(c.index, c.total, c.perRow, 100.0f, centre),
            c.expected)
            << c.index << " of " << c.total << " by " << c.perRow;
}

}  // namespace
