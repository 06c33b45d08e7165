// The two-state toggle button, clicked as a player clicks it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/atoms/Atoms.h"
#include "engine/math/Rect.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "framework/values/KV_AtomReference.h"
#include "gameflow/widgets/KV_ToggleButtonBehaviour.h"
#include "tests/support/UiTestKit.h"

namespace {

using Kelvane::UI::KV_ToggleButtonBehaviour;
using Journal = std::vector<std::string>;

// A sound switch: a toggle over a shared bool, with the button on its own
// object left for the toggle to find.
class SoundSwitch {
  public:
    // Members are initialised in the order they are declared, so rt already exists when the
    // variable is created for sound. Keep rt ahead of it.
    explicit SoundSwitch(bool startOn = false)
        : sound(engine::AssetDatabase::Current().Create<engine::BoolVariable>("AudioOn")) {
        // Written before the object is activated, so that the toggle's first enable already finds
        // the starting state.
        sound->SetValue(startOn);
        auto& canvas = rt.MakeCanvas();
        image = &rt.MakeImage(canvas, engine::Rect(0, 0, 100, 100), "Switch");
        engine::GameObject& object = image->GetGameObject();
        // Inactive until the sprites, image, variable and listeners are in place; the toggle's
        // first enable comes with the SetActive(true) at the end.
        object.SetActive(false);
        button = &object.AddComponent<engine::ui::Button>();
        button->spriteState.disabledSprite = "Grey";
        toggle = &object.AddComponent<KV_ToggleButtonBehaviour>();
        toggle->SetSprites("On", "OnDown", "Off", "OffDown");
        toggle->image = image;
        // In this mode the reference goes through the shared variable instead of the value stored
        // in the reference itself.
        toggle->toggleVariable.mode = Kelvane::AtomReferenceMode::Variable;
        toggle->toggleVariable.variable = sound;
        toggle->OnToggleOn.AddListener([this] { journal.push_back("on"); });
        toggle->OnToggleOff.AddListener([this] { journal.push_back("off"); });
        object.SetActive(true);
    }

    // Returns whether the button took the press, which says nothing about whether the toggle
    // reacted to it.
    bool Click() { return engine::ui::Press(*button); }

    testing_support::UiRuntime rt;
    engine::Ref<engine::BoolVariable> sound;
    engine::ui::Image* image = nullptr;
    engine::ui::Button* button = nullptr;
    KV_ToggleButtonBehaviour* toggle = nullptr;
    Journal journal;
};

TEST(KV_ToggleButtonBehaviour, EachClickFlipsTheBoolAndItsSprites) {
    SoundSwitch s(true);
    // Found and listened to from the first enable, before any frame.
    EXPECT_EQ(s.button, s.toggle->Button());
    EXPECT_EQ(engine::ui::Transition::SpriteSwap, s.button->transition);
    EXPECT_EQ("On", s.image->sprite);
    EXPECT_EQ("OnDown", s.button->spriteState.pressedSprite);

    ASSERT_TRUE(s.Click());
    EXPECT_FALSE(s.sound->Value());
    EXPECT_EQ("Off", s.image->sprite);
    EXPECT_EQ("OffDown", s.button->spriteState.pressedSprite);
    ASSERT_TRUE(s.Click());
    EXPECT_TRUE(s.sound->Value());
    EXPECT_EQ("On", s.image->sprite);
    EXPECT_EQ("OnDown", s.button->spriteState.pressedSprite);
    // The journal begins with the first click's "off": showing the starting state on enable was
    // not announced as "on".
    EXPECT_EQ((Journal{"off", "on"}), s.journal);
    EXPECT_EQ("Grey", s.button->spriteState.disabledSprite) << "the other states are kept";

    // Disabled, it no longer hears the button.
    s.toggle->SetEnabled(false);
    // The button itself is still enabled and takes the press; only the toggle has stopped
    // listening, so the bool stays true.
    ASSERT_TRUE(s.Click());
    EXPECT_TRUE(s.sound->Value());
    s.toggle->SetEnabled(true);
    // One click must flip the bool just once, from true to false. Had enabling again left two
    // listeners on the button, the second would have flipped it back.
    ASSERT_TRUE(s.Click());
    EXPECT_FALSE(s.sound->Value());
}

TEST(KV_ToggleButtonBehaviour, SettingAStateAnnouncesItEvenWhenItHeldAlready) {
    SoundSwitch s(false);
    // The bool is false already, yet "off" is journalled.
    s.toggle->SetOff();
    s.toggle->SetOn();
    s.toggle->SetOn();
    EXPECT_EQ((Journal{"off", "on", "on"}), s.journal);
    EXPECT_TRUE(s.sound->Value());

    // The bool changed elsewhere shows at the next update.
    s.sound->SetValue(false);
    // Writing the variable directly does not touch the picture, which keeps its old sprite until
    // UpdateSprites reads the bool again.
    EXPECT_EQ("On", s.image->sprite);
    s.toggle->UpdateSprites();
    EXPECT_EQ("Off", s.image->sprite);
    // New sprites are applied at once for the current state. The bool is false, so the Off2 pair
    // shows without another UpdateSprites.
    s.toggle->SetSprites("On2", "OnDown2", "Off2", "OffDown2");
    EXPECT_EQ("Off2", s.image->sprite);
    EXPECT_EQ("OffDown2", s.button->spriteState.pressedSprite);
}

TEST(KV_ToggleButtonBehaviour, WithoutItsBoolAClickChangesNothing) {
    SoundSwitch s(true);
    // The mode remains Variable, so the reference is left with nothing to read or write. The
    // fixture's own Ref still holds the bool for the last check.
    s.toggle->toggleVariable.variable.Reset();
    // Not one of the toggle's four sprites, so any write by the click or by UpdateSprites would
    // show.
    s.image->sprite = "Shown";
    ASSERT_TRUE(s.Click());
    EXPECT_TRUE(s.journal.empty());
    s.toggle->UpdateSprites();
    EXPECT_EQ("Shown", s.image->sprite);
    EXPECT_TRUE(s.sound->Value());
}

}  // namespace
