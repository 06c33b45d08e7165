// The button widgets pressed as a player presses them: through the UI
// event system's presses and taps.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/atoms/Atoms.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "framework/animation/KV_UtilityAnimations.h"
#include "gameflow/widgets/KV_ButtonEnhanced.h"
#include "gameflow/widgets/KV_ButtonPressedDisplacement.h"
#include "gameflow/widgets/KV_UIButtonSetter.h"
#include "tests/support/CaseName.h"
#include "tests/support/UiTestKit.h"

namespace {

using engine::Rect;
using engine::Vector2;
using Kelvane::UI::KV_ButtonEnhanced;
using Kelvane::UI::KV_ButtonPressedDisplacement;
using Kelvane::UI::KV_UIButtonSetter;

// Rect takes x, y, width and height, so the button spans x 100 to 400 and y 100 to 220. The
// release at (0, 0) further down falls outside it.
const Rect kArea(100, 100, 300, 120);
// Works out at (100 + 300 / 2, 100 + 120 / 2) = (250, 160). It must stay defined after kArea,
// since constants in one file are initialised in order of definition.
const Vector2 kCentre = kArea.Center();
const Vector2 kLabelRest(40, 30);

// A button with its image, a label inside that goes down while pressed,
// and a journal of its callbacks.
class PushButton {
  public:
    // The object stays inactive while its components are added and wired, and is switched on last,
    // so both components first become active with their content and listeners in place.
    PushButton() {
        auto& canvas = rt.MakeCanvas();
        engine::ui::Image& image = rt.MakeImage(canvas, kArea, "Button");
        engine::GameObject& object = image.GetGameObject();
        object.SetActive(false);
        button = &object.AddComponent<KV_ButtonEnhanced>();
        label = &rt.MakeElement<engine::ui::Text>(image, Rect(kLabelRest, Vector2(200, 60)));
        // The label lies within the button's area. Taking it out of raycasts leaves the button
        // itself to receive a pointer put down at kCentre.
        label->raycastTarget = false;
        push = &object.AddComponent<KV_ButtonPressedDisplacement>();
        // Only the content to move is given. The displacement's own button reference is left for
        // it to fill, which the NoButton case relies on when it resets that reference.
        push->content = label->Rect();
        // One listener per callback appends that callback's name, so the journal holds the order
        // of calls as well as their number. The name is copied into each lambda because the loop
        // variable ends with its iteration. The captured this means a PushButton must not be
        // copied or moved once built.
        for (auto [list, name] :
             {std::pair{&button->onClick, "click"}, std::pair{&button->onPointerDown, "down"},
              std::pair{&button->onPointerUp, "up"},
              std::pair{&button->onInteractable, "interactable"},
              std::pair{&button->onNotInteractable, "notInteractable"}})
            list->AddListener([this, name = std::string(name)] { journal.push_back(name); });
        object.SetActive(true);
    }

    Vector2 LabelAt() const { return label->Rect()->anchoredPosition; }

    // The raw pointers below refer to objects made through this runtime, so they are of use only
    // while it lives.
    testing_support::UiRuntime rt;
    KV_ButtonEnhanced* button = nullptr;
    engine::ui::Text* label = nullptr;
    KV_ButtonPressedDisplacement* push = nullptr;
    std::vector<std::string> journal;
};

using Journal = std::vector<std::string>;

TEST(KV_ButtonEnhanced, ReportsPressesAndItsInteractableState) {
    PushButton b;
    // ASSERT rather than EXPECT: if the button did not take the press, the journal checks after it
    // would mean nothing.
    ASSERT_TRUE(engine::ui::Press(*b.button));
    EXPECT_EQ((Journal{"down", "up", "click"}), b.journal);

    b.journal.clear();
    // The call both writes the interactable field and fires the matching callback. The journal was
    // cleared just before, so that callback stands alone in it.
    b.button->SetInteractable(false);
    EXPECT_EQ((Journal{"notInteractable"}), b.journal);
    EXPECT_FALSE(b.button->interactable);
    // The locked button still takes the tap, and does nothing with it.
    EXPECT_EQ(b.button, engine::ui::Tap(kCentre));
    // The same single entry as before the tap: a locked button reports neither down nor up nor
    // click.
    EXPECT_EQ((Journal{"notInteractable"}), b.journal);

    // The second call changes no state but is still announced, so a listener has to cope with
    // being told the same state twice. The journal was not cleared, which is why the entry from
    // the lock comes first.
    b.button->SetInteractable(true);
    b.button->SetInteractable(true);
    EXPECT_EQ((Journal{"notInteractable", "interactable", "interactable"}), b.journal);
    EXPECT_TRUE(engine::ui::Press(*b.button));
}

// One way of preparing the button, with whether the label should then move under a press.
struct PushCase {
    const char* name;
    // Runs on a fully wired and active PushButton, before the pointer goes down.
    std::function<void(PushButton&)> make;
    bool moves;
};

// GoogleTest finds this overload by argument type and prints the case's name in its output in
// place of the raw bytes of the struct.
void PrintTo(const PushCase& c, std::ostream* os) { *os << c.name; }

// The first case leaves everything in place, and each later one takes away a single condition for
// moving. NotInteractable writes the field directly instead of calling SetInteractable, so the
// displacement has to respect the field's value and not depend on the callback.
const PushCase kPushCases[] = {
    {"Usable", [](PushButton&) {}, true},
    {"NotInteractable", [](PushButton& b) { b.button->interactable = false; }, false},
    {"ButtonDisabled", [](PushButton& b) { b.button->SetEnabled(false); }, false},
    {"NoButton", [](PushButton& b) { b.push->button.Reset(); }, false},
    {"DisplacementDisabled", [](PushButton& b) { b.push->SetEnabled(false); }, false},
};

class PressedDisplacement : public ::testing::TestWithParam<PushCase> {};

TEST_P(PressedDisplacement, TheLabelGoesDownWhileAUsableButtonIsHeld) {
    const PushCase& c = GetParam();
    PushButton b;
    // A displacement on both axes, unlike the default, shows that each is applied.
    b.push->displacement = Vector2(5, 20);
    c.make(b);

    engine::ui::PointerDown(3, kCentre);
    // A positive y in the displacement means down: from rest at (40, 30), a displacement of (5,
    // 20) gives (40 + 5, 30 - 20) = (45, 10).
    const Vector2 pressed = c.moves ? Vector2(45, 10) : kLabelRest;
    EXPECT_EQ(pressed, b.LabelAt());
    // pos holds the rest position and not the pressed one, and does so even in the cases where the
    // label stays put.
    EXPECT_EQ(kLabelRest.x, b.push->pos.x);
    EXPECT_EQ(kLabelRest.y, b.push->pos.y);
    // The pointer id has to match the one that went down, so that this ends the same press. The
    // label must return although the release lands elsewhere.
    engine::ui::PointerUp(3, Vector2(0, 0));  // released off the button
    EXPECT_EQ(kLabelRest, b.LabelAt());
}

INSTANTIATE_TEST_SUITE_P(KV_ButtonPressedDisplacement, PressedDisplacement,
                         ::testing::ValuesIn(kPushCases), testing_support::CaseName());

TEST(KV_ButtonPressedDisplacement, ByDefaultTheLabelGoesTwentyUnitsDown) {
    PushButton b;
    // No displacement is set here, so the component's default applies: (40, 30) becomes (40, 30 -
    // 20) = (40, 10).
    engine::ui::PointerDown(1, kCentre);
    EXPECT_EQ(Vector2(40, 10), b.LabelAt());
    engine::ui::PointerUp(1, kCentre);
    EXPECT_EQ(kLabelRest, b.LabelAt());
    // The displacement and the button sit on one object and both receive the pointer. Released on
    // the button this time, the press also ends in a click.
    EXPECT_EQ((Journal{"down", "up", "click"}), b.journal) << "the button heard the same press";
}

// A button setter on a button whose label, image and button it finds itself.
class SetterRig {
  public:
    // The label is a child of the image, while the button, the animations and the setter share the
    // image's object. No reference is handed to the setter, so whatever the tests see it change it
    // has looked up.
    SetterRig() {
        auto& canvas = rt.MakeCanvas();
        image = &rt.MakeImage(canvas, kArea, "Button");
        button = &image->GetGameObject().AddComponent<engine::ui::Button>();
        label = &rt.MakeElement<engine::ui::Text>(*image, Rect(0, 0, 10, 10));
        anims = &image->GetGameObject().AddComponent<Kelvane::Utility::KV_UtilityAnimations>();
        setter = &image->GetGameObject().AddComponent<KV_UIButtonSetter>();
    }

    testing_support::UiRuntime rt;
    engine::ui::Image* image = nullptr;
    engine::ui::Button* button = nullptr;
    engine::ui::Text* label = nullptr;
    Kelvane::Utility::KV_UtilityAnimations* anims = nullptr;
    KV_UIButtonSetter* setter = nullptr;
};

struct TextCase {
    const char* name;
    // The argument type inside each lambda picks the SetText overload under test.
    std::function<void(KV_UIButtonSetter&)> set;
    const char* text;
};

void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

// A shared constant or variable holding `value`.
template <class T>
T* Shared(const char* name, typename T::ValueType value) {
    // The local Ref ends with this function, so callers count on the database to keep the new
    // asset alive behind the raw pointer they get.
    engine::Ref<T> asset = engine::AssetDatabase::Current().Create<T>(name);
    // Types that offer SetAuthoredValue get their value through it, the rest through SetValue. The
    // branch not taken is discarded at compile time, so T needs only one of the two.
    if constexpr (requires { asset->SetAuthoredValue(value); })
        asset->SetAuthoredValue(value);
    else
        asset->SetValue(value);
    return asset.Get();
}

// Assets are created inside the lambdas, hence when a case runs and not during static
// initialisation. The floats check for short text: 51.8f is stored as roughly 51.799999, yet must
// read "51.8". The casts on nullptr choose an overload, and a missing asset must give empty text.
const TextCase kTextCases[] = {
    {"Text", [](KV_UIButtonSetter& s) { s.SetText(std::string("Play")); }, "Play"},
    {"Int", [](KV_UIButtonSetter& s) { s.SetText(int32_t{-1200}); }, "-1200"},
    {"Float", [](KV_UIButtonSetter& s) { s.SetText(51.8f); }, "51.8"},
    {"IntConstant",
     [](KV_UIButtonSetter& s) { s.SetText(Shared<engine::IntConstant>("Price", 250)); }, "250"},
    {"FloatVariable",
     [](KV_UIButtonSetter& s) { s.SetText(Shared<engine::FloatVariable>("Ratio", 0.1f)); }, "0.1"},
    {"StringVariable",
     [](KV_UIButtonSetter& s) { s.SetText(Shared<engine::StringVariable>("Label", "Go")); }, "Go"},
    {"MissingConstant",
     [](KV_UIButtonSetter& s) { s.SetText(static_cast<const engine::StringConstant*>(nullptr)); },
     ""},
    {"MissingVariable",
     [](KV_UIButtonSetter& s) { s.SetText(static_cast<const engine::IntVariable*>(nullptr)); }, ""},
};

class ButtonSetterText : public ::testing::TestWithParam<TextCase> {};

TEST_P(ButtonSetterText, TheLabelFoundAmongTheChildrenShowsTheValue) {
    const TextCase& c = GetParam();
    SetterRig rig;
    // A starting text that no case expects, so the cases with a missing value prove that the label
    // is cleared and not just left alone.
    rig.label->text = "before";
    c.set(*rig.setter);
    EXPECT_EQ(c.text, rig.label->text);
    // The setter keeps the label it found in its own field.
    EXPECT_EQ(rig.label, rig.setter->textComponent.Get());
}

INSTANTIATE_TEST_SUITE_P(KV_UIButtonSetter, ButtonSetterText, ::testing::ValuesIn(kTextCases),
                         testing_support::CaseName());

TEST(KV_UIButtonSetter, SetsTheButtonsLookAndLockFromScenesValues) {
    SetterRig rig;
    KV_UIButtonSetter& setter = *rig.setter;
    // Set beforehand so that the next two setters can be seen to replace one entry of the sprite
    // state each, not the whole of it.
    rig.button->spriteState.highlightedSprite = "Glow";

    setter.SetPressedImage("Down");
    setter.SetDisabledImage("Grey");
    EXPECT_EQ("Down", rig.button->spriteState.pressedSprite);
    EXPECT_EQ("Grey", rig.button->spriteState.disabledSprite);
    EXPECT_EQ("Glow", rig.button->spriteState.highlightedSprite) << "the others kept";
    setter.SetHighlightImage("Bright");
    EXPECT_EQ("Bright", rig.button->spriteState.highlightedSprite);
    EXPECT_EQ("Down", rig.button->spriteState.pressedSprite);

    // This goes to the image's own sprite, the one shown at rest, and not to the button's sprite
    // state.
    setter.SetImage("Play");
    setter.SetImageColor(engine::Color(1, 0, 0, 1));
    setter.SetFont("Bold");
    EXPECT_EQ("Play", rig.image->sprite);
    EXPECT_EQ(engine::Color(1, 0, 0, 1), rig.image->color);
    EXPECT_EQ("Bold", rig.label->font);
    EXPECT_EQ(rig.anims, setter.Animations());

    // The lock is driven through a plain bool, a variable, a null constant and a constant in turn.
    // The expected values alternate, so a call that did nothing would be caught.
    setter.SetInteractable(false);
    EXPECT_FALSE(rig.button->interactable);
    setter.SetInteractable(Shared<engine::BoolVariable>("Unlocked", true));
    EXPECT_TRUE(rig.button->interactable);
    setter.SetInteractable(static_cast<const engine::BoolConstant*>(nullptr));
    EXPECT_FALSE(rig.button->interactable) << "a missing value locks it";
    setter.SetInteractable(Shared<engine::BoolConstant>("Always", true));
    EXPECT_TRUE(rig.button->interactable);
}

TEST(KV_UIButtonSetter, WithoutItsElementsEveryOperationDoesNothing) {
    testing_support::UiRuntime rt;
    // The object carries nothing but the setter, so every lookup fails. The test passes if the
    // calls return and the getters give null.
    auto& setter = rt.Spawn<KV_UIButtonSetter>("Bare");
    setter.SetText(std::string("Play"));
    setter.SetText(3);
    setter.SetFont("Bold");
    setter.SetImage("Play");
    setter.SetImageColor(engine::Color(1, 0, 0, 1));
    setter.SetPressedImage("Down");
    setter.SetInteractable(true);
    EXPECT_EQ(nullptr, setter.TextComponent());
    EXPECT_EQ(nullptr, setter.ImageComponent());
    EXPECT_EQ(nullptr, setter.ButtonComponent());
    EXPECT_EQ(nullptr, setter.Animations());
}

}  // namespace
