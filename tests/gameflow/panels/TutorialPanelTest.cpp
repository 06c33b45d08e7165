// The animated tutorial hint: its flip-book as content authors it, and the
// panel that plays it.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetRegistry.h"
#include "engine/atoms/Atoms.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/math/Rect.h"
#include "gameflow/GameflowAssetTypes.h"
#include "gameflow/panels/KV_TutorialPanel.h"
#include "gameflow/panels/KV_TutorialType.h"
#include "gameflow/panels/KV_UISettings.h"
#include "tests/support/CaseName.h"
#include "tests/support/UiTestKit.h"
#include "tests/support/allocation/AllocationCounter.h"

namespace {

using Kelvane::UI::KV_TutorialPanel;
using Kelvane::UI::KV_TutorialType;
using Kelvane::UI::KV_UISettings;

// Tutorial types read from content into the current runtime's database.
class TutorialContent {
  public:
    TutorialContent() {
        // The options keep a pointer to this object's own registry, so a copy of a TutorialContent
        // would still point at the registry of the one it was copied from.
        Kelvane::LevelManagement::RegisterGameflowAssetTypes(registry_);
        options_.types = &registry_;
    }
    // The database is looked up on each call, so a runtime must exist by then. The file name given
    // here is the prefix of the error messages that the rejection test expects.
    engine::LoadResult Load(const std::string& json) {
        return engine::AssetDatabase::Current().LoadFiles({{"tutorial.json", json}}, options_);
    }
    // Sprites A, B and C lasting 2, 3 and 5 frames at 60 frames a second.
    engine::Ref<KV_TutorialType> Tap() {
        const engine::LoadResult result = Load(R"([{"type": "KV_TutorialType", "name": "Tap",
            "text": "Tap to drop", "sprites": ["A", "B", "C"], "frames": [2, 3, 5]}])");
        // A non-fatal check, because ASSERT_TRUE cannot be used in a function that returns a
        // value. The conditional keeps front() off an empty error list.
        EXPECT_TRUE(result.Ok()) << (result.Ok() ? "" : result.errors.front());
        return engine::AssetDatabase::Current().Find<KV_TutorialType>("Tap");
    }

  private:
    engine::AssetRegistry registry_;
    engine::LoadOptions options_;
};

struct SpriteCase {
    const char* name;
    // Frames of 1/60 s after the flip-book started.
    float frame;
    const char* sprite;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// SpriteCase; without it a failing case would be printed as raw bytes.
void PrintTo(const SpriteCase& c, std::ostream* os) { *os << c.name; }

// Half frames keep clear of the edges, where the float sums decide.
const SpriteCase kSpriteCases[] = {
    {"Start", 0.0f, "A"},
    {"InTheFirst", 1.5f, "A"},
    {"SecondFromTwoFrames", 2.5f, "B"},
    {"SecondToFiveFrames", 4.5f, "B"},
    {"Third", 5.5f, "C"},
    {"EndOfTheLoop", 9.5f, "C"},
    {"LoopsAfterTenFrames", 10.5f, "A"},
    {"SecondInTheNextLoop", 12.5f, "B"},
    {"ManyLoopsOn", 603.5f, "B"},
};

class TutorialTypeSprite : public ::testing::TestWithParam<SpriteCase> {};

// The time wraps at the book's total, then the counts are used up in order: 12.5 frames wrap to
// 2.5, past A's 2 and within B's next 3; 603.5 wrap to 3.5, B again.
TEST_P(TutorialTypeSprite, FrameCountsPickTheSpriteAndLoop) {
    const SpriteCase& c = GetParam();
    testing_support::SceneRuntime rt;
    engine::LogCapture logs;
    TutorialContent content;
    const KV_TutorialType& type = *content.Tap();
    // The load itself has summed 2 + 3 + 5; nothing here calls UpdateTotFrames.
    EXPECT_EQ(10.0f, type.totFrames);
    EXPECT_EQ("Tap to drop", type.GetText());
    // GetSprite takes seconds, so the frame count is divided by the 60 frames a second that Tap
    // plays at.
    EXPECT_EQ(c.sprite, type.GetSprite(c.frame / 60.0f));
}

INSTANTIATE_TEST_SUITE_P(KV_TutorialType, TutorialTypeSprite, ::testing::ValuesIn(kSpriteCases),
                         testing_support::CaseName());

TEST(KV_TutorialType, FlipBooksWithoutSpritesOrFramesNeverReadPastTheirLists) {
    testing_support::SceneRuntime rt;
    KV_TutorialType type;
    EXPECT_EQ("", type.GetSprite(0.0f)) << "no sprites: none";

    // Made by code with fewer counts than sprites: the missing ones count 0.
    type.sprites = {"A", "B", "C"};
    type.frames = {2};
    // The total is kept apart from the list, so code that changes the counts has to call this
    // before it asks for a sprite.
    type.UpdateTotFrames();
    EXPECT_EQ("A", type.GetSprite(1.5f / 60.0f));
    type.frames = {2, 3};
    type.UpdateTotFrames();
    // The total is now 5, so 4.5 falls after A's 2 frames and inside B's 3; C has no count and
    // takes no time.
    EXPECT_EQ("B", type.GetSprite(4.5f / 60.0f));
    // No frames at all: the first sprite throughout.
    type.frames.clear();
    type.UpdateTotFrames();
    EXPECT_EQ("A", type.GetSprite(3.0f));
}

TEST(KV_TutorialType, ContentWhoseCountsDoNotFitItsSpritesIsRejected) {
    testing_support::SceneRuntime rt;
    engine::LogCapture logs;
    TutorialContent content;
    struct Bad {
        const char* json;
        const char* message;
    };
    const Bad bad[] = {
        {R"([{"type": "KV_TutorialType", "name": "T", "sprites": ["A", "B"], "frames": [2]}])",
         "tutorial.json: KV_TutorialType \"T\": field \"frames\": expected one frame count per "
         "sprite (2), found 1"},
        {R"([{"type": "KV_TutorialType", "name": "T", "sprites": ["A"], "frames": [-1]}])",
         "tutorial.json: KV_TutorialType \"T\": field \"frames[0]\": expected a frame count of 0 "
         "or more"},
        {R"([{"type": "KV_TutorialType", "name": "T", "fps": 0, "sprites": [], "frames": []}])",
         "tutorial.json: KV_TutorialType \"T\": field \"fps\": expected more than 0 frames a "
         "second"},
    };
    // The cases share one database and the name T, so the lookup at the end of each pass also
    // shows that no earlier case left an asset behind.
    for (const Bad& b : bad) {
        const engine::LoadResult result = content.Load(b.json);
        // Fatal, because the next line reads the first error and there would be none after a
        // successful load.
        ASSERT_FALSE(result.Ok()) << b.json;
        EXPECT_EQ(b.message, result.errors.front());
        EXPECT_FALSE(engine::AssetDatabase::Current().Find<KV_TutorialType>("T"));
    }
}

// A hint panel with its image and text, wired before it wakes.
class Hint {
  public:
    // The component is added to an inactive object and the object is activated last, so the panel
    // wakes with its image, text and whatever the callback sets already in place. The callback
    // runs inside this constructor, before the caller's Hint variable is ready to use.
    explicit Hint(const std::function<void(KV_TutorialPanel&)>& wire) {
        auto& canvas = rt.MakeCanvas();
        image = &rt.MakeImage(canvas, engine::Rect(0, 0, 200, 200), "Hand");
        text = &rt.MakeElement<engine::ui::Text>(canvas, engine::Rect(0, 200, 400, 100), "Text");
        // Both elements start hidden, so a later Shown() or TextShown() that is true proves the
        // panel turned them on.
        image->GetGameObject().SetActive(false);
        text->GetGameObject().SetActive(false);
        engine::GameObject& object = rt.MakeObject("Tutorial");
        object.SetActive(false);
        panel = &object.AddComponent<KV_TutorialPanel>();
        panel->tutorialImage = image;
        panel->tutorialText = text;
        wire(*panel);
        object.SetActive(true);
    }

    bool Shown() const { return image->GetGameObject().ActiveSelf(); }
    bool TextShown() const { return text->GetGameObject().ActiveSelf(); }

    // Declared first so that it is built before the other members and destroyed after them; the
    // content loads into this runtime's database.
    testing_support::UiRuntime rt;
    engine::LogCapture logs;
    TutorialContent content;
    engine::ui::Image* image = nullptr;
    engine::ui::Text* text = nullptr;
    KV_TutorialPanel* panel = nullptr;
};

TEST(KV_TutorialPanel, PlaysTheFlipBookAtItsSpeedUntilTheFirstTouch) {
    Hint hint([](KV_TutorialPanel&) {});
    KV_TutorialPanel& panel = *hint.panel;
    panel.tutorialType = hint.content.Tap();
    panel.speedMultiplier.value = 1.5f;
    panel.showTutorialText.value = true;
    panel.hideOnTouch.value = true;
    panel.Show();
    EXPECT_TRUE(hint.Shown());
    EXPECT_TRUE(hint.TextShown());
    EXPECT_EQ("Tap to drop", hint.text->text);
    EXPECT_EQ("A", hint.image->sprite);

    // At 1.5 times the speed each frame moves the book 1.5 frames on.
    hint.rt.StepFrames(2);  // frame 3
    EXPECT_EQ("B", hint.image->sprite);
    hint.rt.StepFrames(2);  // frame 6
    EXPECT_EQ("C", hint.image->sprite);
    hint.rt.StepFrames(3);  // frame 10.5: the book starts over
    EXPECT_EQ("A", hint.image->sprite);
    hint.rt.StepFrames(2);  // frame 13.5
    EXPECT_EQ("B", hint.image->sprite);
    // Without the restart the next step would bring the book to frame 15, which wraps to 5 and is
    // past A's span, so seeing A proves that the count went back to zero.
    panel.Restart();
    hint.rt.Step();  // frame 1.5
    EXPECT_EQ("A", hint.image->sprite);

    // The point is outside the rectangles given to the image and the text: a touch need not land
    // on the hint to hide it. The step that follows lets the panel see it.
    engine::Input::InjectTouch(1, engine::TouchPhase::Began, engine::Vector2(500, 500));
    hint.rt.Step();
    EXPECT_FALSE(hint.Shown());
    EXPECT_FALSE(hint.TextShown());
}

TEST(KV_TutorialPanel, TheSettingsChooseTheTypeAndShowItAtTheFirstFrame) {
    engine::Ref<KV_UISettings> settings;
    Hint hint([&](KV_TutorialPanel& panel) {
        // The runtime is a member of Hint and already exists when this callback runs, so its
        // database can be used here.
        settings = engine::AssetDatabase::Current().Create<KV_UISettings>("UISettings");
        settings->showTutorialOnStart = true;
        panel.settings = settings;
        panel.showHideRequest = engine::AssetDatabase::Current().Create<engine::BoolEvent>("Hint");
        // Overridden by the settings.
        panel.showOnStart.value = false;
        panel.showTutorialText.value = true;
        panel.hideOnTouch.value = true;
    });
    // Tap() needs the finished Hint, so the type is set after the panel woke but before its first
    // frame.
    settings->tutorialType = hint.content.Tap();
    // Waking alone shows nothing; showing on start waits for the first step.
    EXPECT_FALSE(hint.Shown());
    hint.rt.Step();
    EXPECT_TRUE(hint.Shown());
    EXPECT_FALSE(hint.TextShown()) << "the settings keep the text off";
    engine::Input::InjectTouch(1, engine::TouchPhase::Began, engine::Vector2(500, 500));
    hint.rt.StepFrames(2);
    EXPECT_TRUE(hint.Shown()) << "nor do they hide it on a touch";

    // Raising the event acts at once, with no frame stepped in between.
    hint.panel->showHideRequest->Raise(false);
    EXPECT_FALSE(hint.Shown());
    hint.panel->showHideRequest->Raise(true);
    EXPECT_TRUE(hint.Shown());
    // Showing again starts the book from the beginning, although frames had played before it was
    // hidden.
    EXPECT_EQ(0.0f, hint.panel->time);
}

TEST(KV_TutorialPanel, ATypeWithoutSpritesShowsNone) {
    Hint hint([](KV_TutorialPanel& panel) { panel.showTutorialText.value = true; });
    ASSERT_TRUE(hint.content
                    .Load(R"([{"type": "KV_TutorialType", "name": "Words", "text": "Swipe",
                               "sprites": [], "frames": []}])")
                    .Ok());
    hint.panel->tutorialType = engine::AssetDatabase::Current().Find<KV_TutorialType>("Words");
    // A leftover sprite name makes sure that the image is really switched off, not just left with
    // nothing to draw.
    hint.image->sprite = "Stale";
    hint.panel->Show();
    // Several frames pass so that the per-frame update is also shown not to switch the image back
    // on.
    hint.rt.StepFrames(3);
    EXPECT_FALSE(hint.image->Enabled()) << "no sprite to draw";
    EXPECT_TRUE(hint.TextShown());
    EXPECT_EQ("Swipe", hint.text->text);

    // Nor without a type at all; a type with sprites draws again.
    hint.panel->tutorialType.Reset();
    hint.panel->Show();
    hint.rt.Step();
    EXPECT_FALSE(hint.image->Enabled());
    // Showing without a type also clears the text of the type before it.
    EXPECT_EQ("", hint.text->text);
    hint.panel->tutorialType = hint.content.Tap();
    hint.panel->Show();
    EXPECT_TRUE(hint.image->Enabled());
    EXPECT_EQ("A", hint.image->sprite);
}

TEST(KV_TutorialPanel, ItsFlipBookFramesAllocateNothing) {
    Hint hint([](KV_TutorialPanel& panel) { panel.speedMultiplier.value = 0.7f; });
    hint.panel->tutorialType = hint.content.Tap();
    hint.panel->Show();
    // 30 steps at 0.7 make 21 book frames, a little over two loops of 10, so each sprite has been
    // shown once before counting begins and first-use allocations stay out of the count.
    hint.rt.StepFrames(30);  // once round the book

    testing_support::AllocationCounter counter;
    // 120 steps make 84 book frames, so the counted stretch covers many sprite changes and several
    // wraps.
    hint.rt.StepFrames(120);
    EXPECT_EQ(counter.Count(), 0) << "last size " << counter.LastSize();
    // Guards against a count of zero that came only from the panel having hidden itself.
    EXPECT_TRUE(hint.Shown());
}

}  // namespace
