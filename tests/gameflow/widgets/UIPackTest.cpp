// Sprite packs put on a scene's standard buttons, pictures and labels.
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetRegistry.h"
#include "engine/atoms/Atoms.h"
#include "engine/core/Log.h"
#include "engine/math/Rect.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "framework/values/KV_AtomReference.h"
#include "gameflow/GameflowAssetTypes.h"
#include "gameflow/panels/KV_UISettings.h"
#include "gameflow/widgets/KV_ToggleButtonBehaviour.h"
#include "gameflow/widgets/KV_UIPack.h"
#include "gameflow/widgets/KV_UIPackSetter.h"
#include "tests/support/UiTestKit.h"

namespace {

using engine::Rect;
using Kelvane::UI::KV_ToggleButtonBehaviour;
using Kelvane::UI::KV_UIPack;
using Kelvane::UI::KV_UIPackSetter;
using Kelvane::UI::KV_UISettings;

// Every sprite of the pack is its field's name, the fonts "ButtonFont" and
// "LabelFont".
const char* const kPackJson = R"([{"type": "KV_UIPack", "name": "Neon",
    "buttonFont": "ButtonFont", "labelFont": "LabelFont",
    "pauseButtonUp": "pauseButtonUp", "pauseButtonDown": "pauseButtonDown",
    "vibrationOnUp": "vibrationOnUp", "vibrationOnDown": "vibrationOnDown",
    "vibrationOffUp": "vibrationOffUp", "vibrationOffDown": "vibrationOffDown",
    "reloadUp": "reloadUp", "reloadDown": "reloadDown",
    "audioOnUp": "audioOnUp", "audioOnDown": "audioOnDown",
    "audioOffUp": "audioOffUp", "audioOffDown": "audioOffDown",
    "win": "win", "lose": "lose",
    "winContinueUp": "winContinueUp", "winContinueDown": "winContinueDown",
    "winRetryUp": "winRetryUp", "winRetryDown": "winRetryDown",
    "loseRetryUp": "loseRetryUp", "loseRetryDown": "loseRetryDown",
    "shine": "shine", "starsBackground": "starsBackground",
    "starLeft": "starLeft", "starMiddle": "starMiddle", "starRight": "starRight"}])";

// A scene's elements with a pack setter over them; toggles whose bool is on
// show their on sprites.
class Dressing {
  public:
    Dressing() {
        // The types must be registered before the load, which looks up the "KV_UIPack" named in
        // the JSON through this registry.
        Kelvane::LevelManagement::RegisterGameflowAssetTypes(registry_);
        engine::LoadOptions options;
        options.types = &registry_;
        engine::AssetDatabase& db = engine::AssetDatabase::Current();
        const engine::LoadResult result = db.LoadFiles({{"packs.json", kPackJson}}, options);
        // EXPECT and not ASSERT, because GoogleTest's ASSERT macros return from the function and
        // cannot be used in a constructor.
        EXPECT_TRUE(result.Ok()) << (result.Ok() ? "" : result.errors.front());
        pack = db.Find<KV_UIPack>("Neon");

        canvas = &rt.MakeCanvas();
        setter = &rt.Spawn<KV_UIPackSetter>("PackSetter");
        setter->pauseButton = Toggle("Pause", false);
        // The only toggle that starts on, so the tests cover the on pair of sprites here and the
        // off pair on the audio toggle.
        setter->vibrationButton = Toggle("Vibration", true);
        setter->audioButton = Toggle("Audio", false);
        setter->reloadButton = Button("Reload");
        setter->winContinueButton = Button("WinContinue");
        setter->winRetryButton = Button("WinRetry");
        setter->loseRetryButton = Button("LoseRetry");
        setter->winImage = Image("Win");
        setter->loseImage = Image("Lose");
        // The empty entry sits between two real ones to show that a gap is skipped and does not
        // end the pass over the list.
        setter->shineImages = {Image("Shine1"), nullptr, Image("Shine2")};
        setter->starsBackground = Image("Stars");
        setter->starLeft = Image("StarLeft");
        setter->starMiddle = Image("StarMiddle");
        setter->starRight = Image("StarRight");
        setter->labels = {Text("Level"), nullptr};
        setter->buttonLabels = {Text("Continue"), Text("Retry")};
    }

    // Each picture starts with the sprite "default", which the pack does not contain, so an
    // element the setter left alone can be told from a dressed one.
    engine::ui::Image* Image(const char* name) {
        engine::ui::Image& image = rt.MakeImage(*canvas, Rect(0, 0, 10, 10), name);
        image.sprite = "default";
        return &image;
    }
    engine::ui::Text* Text(const char* name) {
        auto& text = rt.MakeElement<engine::ui::Text>(*canvas, Rect(0, 0, 10, 10), name);
        text.font = "default";
        return &text;
    }
    // The image becomes the button's target graphic, the link by which Shown reaches the picture.
    // The "glow" sprite is there to reveal a setter that overwrites the whole sprite state.
    engine::ui::Button* Button(const char* name) {
        engine::ui::Image* image = Image(name);
        auto& button = image->GetGameObject().AddComponent<engine::ui::Button>();
        button.targetGraphic = image;
        button.spriteState.highlightedSprite = "glow";
        return &button;
    }
    // Builds on Button, so the toggle, its button and its image share one object.
    KV_ToggleButtonBehaviour* Toggle(const char* name, bool on) {
        engine::ui::Button* button = Button(name);
        auto& toggle = button->GetGameObject().AddComponent<KV_ToggleButtonBehaviour>();
        // targetGraphic is held as a general graphic, hence the cast back to the image that Button
        // put there.
        toggle.image = dynamic_cast<engine::ui::Image*>(button->targetGraphic.Get());
        // The state lives in the reference's own value here, with no shared variable behind it, so
        // each toggle in the scene is independent.
        toggle.toggleVariable.value = on;
        return &toggle;
    }
    // The cast to a reference throws std::bad_cast if the target graphic is not an image. The
    // string returned belongs to that image and not to the Ref passed in, so a raw button pointer,
    // turned into a temporary Ref for the call, works too.
    static const std::string& Shown(const engine::Ref<engine::ui::Button>& button) {
        return dynamic_cast<engine::ui::Image&>(*button->targetGraphic).sprite;
    }
    static const std::string& Pressed(const engine::Ref<engine::ui::Button>& button) {
        return button->spriteState.pressedSprite;
    }

    testing_support::UiRuntime rt;
    engine::LogCapture logs;
    // Filled by name after the load, and handed to the setter only by the tests, so a new scene
    // starts without a pack.
    engine::Ref<KV_UIPack> pack;
    engine::ui::Canvas* canvas = nullptr;
    KV_UIPackSetter* setter = nullptr;

  private:
    // The load options point at this registry, so it is a member and not a local of the
    // constructor.
    engine::AssetRegistry registry_;
};

TEST(KV_UIPackSetter, APackDressesEveryElementButTheOnesLeftOut) {
    Dressing scene;
    KV_UIPackSetter& s = *scene.setter;
    // Keeps hold of the image once the setter's reference is reset, so that it can still be
    // inspected afterwards.
    engine::Ref<engine::ui::Image> win = s.winImage;
    s.winImage.Reset();
    s.SetPack(scene.pack.Get());

    EXPECT_EQ("default", win->sprite) << "not in the scene's setter";
    EXPECT_EQ("lose", s.loseImage->sprite);
    // The pause toggle looks pressed while the game is paused.
    EXPECT_EQ("pauseButtonUp", s.pauseButton->Image()->sprite);
    // The toggle is off, so it shows the up sprite and has the down sprite for its pressed state.
    EXPECT_EQ("pauseButtonDown", s.pauseButton->Button()->spriteState.pressedSprite);
    // Switching on changes the picture to the down sprite, which shows that the pack supplied it
    // as the toggle's on sprite.
    s.pauseButton->SetOn();
    EXPECT_EQ("pauseButtonDown", s.pauseButton->Image()->sprite);
    EXPECT_EQ("vibrationOnUp", s.vibrationButton->Image()->sprite);
    EXPECT_EQ("vibrationOnDown", s.vibrationButton->Button()->spriteState.pressedSprite);
    // The audio toggle started off, so the pack's off pair is in use; the vibration toggle above
    // shows the on pair.
    EXPECT_EQ("audioOffUp", s.audioButton->Image()->sprite);
    EXPECT_EQ("audioOffDown", s.audioButton->Button()->spriteState.pressedSprite);

    struct Expected {
        engine::Ref<engine::ui::Button> button;
        const char* up;
        const char* down;
    };
    // The plain buttons follow one pattern: the up sprite goes to the target image and the down
    // sprite to the pressed state.
    for (const Expected& e : {Expected{s.reloadButton, "reloadUp", "reloadDown"},
                              Expected{s.winContinueButton, "winContinueUp", "winContinueDown"},
                              Expected{s.winRetryButton, "winRetryUp", "winRetryDown"},
                              Expected{s.loseRetryButton, "loseRetryUp", "loseRetryDown"}}) {
        EXPECT_EQ(e.up, Dressing::Shown(e.button));
        EXPECT_EQ(e.down, Dressing::Pressed(e.button));
        EXPECT_EQ("glow", e.button->spriteState.highlightedSprite) << "other states kept";
    }
    EXPECT_EQ("shine", s.shineImages[0]->sprite);
    // Index 1 is the empty entry, so this image was reached past it.
    EXPECT_EQ("shine", s.shineImages[2]->sprite);
    EXPECT_EQ("starsBackground", s.starsBackground->sprite);
    EXPECT_EQ("starLeft", s.starLeft->sprite);
    EXPECT_EQ("starMiddle", s.starMiddle->sprite);
    EXPECT_EQ("starRight", s.starRight->sprite);
    // Text on buttons and text elsewhere take different fonts from the pack, which is why the
    // setter keeps two lists. The null second entry of labels has to be passed over.
    EXPECT_EQ("LabelFont", s.labels[0]->font);
    EXPECT_EQ("ButtonFont", s.buttonLabels[0]->font);
    EXPECT_EQ("ButtonFont", s.buttonLabels[1]->font);
}

TEST(KV_UIPackSetter, ThePackComesFromTheSettingsWhenTheyAreSet) {
    Dressing scene;
    KV_UIPackSetter& s = *scene.setter;
    // Without an argument the setter uses the pack that Pack() resolves; at this point it has
    // neither a pack of its own nor settings.
    s.SetPack();
    EXPECT_EQ("default", s.loseImage->sprite) << "no pack: nothing changes";

    s.pack = scene.pack;
    EXPECT_EQ(scene.pack.Get(), s.Pack());
    engine::Ref<KV_UISettings> settings =
        engine::AssetDatabase::Current().Create<KV_UISettings>("UISettings");
    s.settings = settings;
    // Once settings are assigned they take precedence, even when empty: the setter's own pack is
    // still set but is no longer returned.
    EXPECT_EQ(nullptr, s.Pack()) << "the settings hold none";
    // Applying settings without a pack must leave the scene as it was and not blank its sprites.
    settings->ApplyPack();
    EXPECT_EQ("default", s.loseImage->sprite);

    // With settings present, the pack is stored in them, so it is the settings that supply it from
    // here on.
    s.AssignPack(scene.pack.Get());
    EXPECT_EQ(scene.pack, settings->spritesPack);
    // The settings find the scene's setter and hand it their pack.
    settings->ApplyPack();
    EXPECT_EQ("lose", s.loseImage->sprite);
}

TEST(KV_UIPackSetter, SetButtonKeepsTheOtherStatesAndSkipsAMissingButton) {
    Dressing scene;
    // This button is not assigned to any field of the scene's setter. SetButton is static and
    // works on whatever button it is given.
    engine::ui::Button* button = scene.Button("Play");
    // Together with the "glow" set by Button, this fills both states that SetButton must not
    // touch.
    button->spriteState.disabledSprite = "grey";
    KV_UIPackSetter::SetButton(button, "playUp", "playDown");
    EXPECT_EQ("playUp", Dressing::Shown(button));
    EXPECT_EQ("playDown", button->spriteState.pressedSprite);
    EXPECT_EQ("grey", button->spriteState.disabledSprite);
    EXPECT_EQ("glow", button->spriteState.highlightedSprite);
    // There is nothing to compare afterwards; the check is that a null button makes the call
    // return quietly.
    KV_UIPackSetter::SetButton(nullptr, "playUp", "playDown");
}

}  // namespace
