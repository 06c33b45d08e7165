/*
 * Builds the in-level screens in code and links them through shared event assets and per-scene
 * flags. BuildLevelScreens creates the canvas, then passes one LevelScreens record through the
 * builders, which store what they make in it. The pack setter reads that record back, so it has to
 * come last. The screen builders keep their object inactive while components are added and fields
 * set, and activate it at the end, so a component wakes with its links in place. The end-level
 * menu and the end screens meet only in the request events that both are given.
 */
#include "gameflow/panels/LevelScreens.h"

#include <cstddef>
#include <string>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Delegate.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/RectTransform.h"
#include "framework/animation/KV_UtilityAnimations.h"
#include "framework/values/KV_AtomReference.h"
#include "gameflow/panels/KV_EndLevelMenu.h"
#include "gameflow/panels/KV_LevelLabel.h"
#include "gameflow/panels/KV_LosePanel.h"
#include "gameflow/panels/KV_PauseMenu.h"
#include "gameflow/panels/KV_UISettings.h"
#include "gameflow/panels/KV_WinPanel.h"
#include "gameflow/widgets/KV_ButtonEnhanced.h"
#include "gameflow/widgets/KV_ButtonPressedDisplacement.h"
#include "gameflow/widgets/KV_ToggleButtonBehaviour.h"
#include "gameflow/widgets/KV_UIPackSetter.h"

namespace Kelvane::UI {

namespace {

using engine::GameObject;
using engine::Vector2;
using engine::ui::RectTransform;
using Utility::KV_UtilityAnimations;

// The dim behind a screen; it also keeps touches off the board.
const engine::Color kScreenDim(0.0f, 0.0f, 0.0f, 0.6f);
// In canvas units. The level label is made with this size too, so a change here also resizes the
// label's box.
const Vector2 kButtonSize(360.0f, 140.0f);
const Vector2 kStarSize(180.0f, 180.0f);

// An element under `parent`, centred on `anchor` (fractions of the parent)
// with `size` in canvas units.
RectTransform& MakeRect(engine::Transform& parent, const std::string& name, const Vector2& anchor,
                        const Vector2& size) {
    // Both anchors sit on one point, so sizeDelta is the element's whole size and does not change
    // with the parent's.
    auto& rect = GameObject::Create(name, parent).AddComponent<RectTransform>();
    rect.anchorMin = rect.anchorMax = anchor;
    rect.sizeDelta = size;
    return rect;
}

// An element over the whole of `parent`.
RectTransform& MakeCover(engine::Transform& parent, const std::string& name) {
    // The anchors span the parent from corner to corner and sizeDelta stays zero, so the element
    // follows the parent's size with no margin.
    RectTransform& rect = MakeRect(parent, name, Vector2::zero, Vector2::zero);
    rect.anchorMax = Vector2::one;
    return rect;
}

// Hands back the image rather than its rect; callers reach the object through GetGameObject() when
// they add more components to it.
engine::ui::Image& MakeImage(engine::Transform& parent, const std::string& name,
                             const Vector2& anchor, const Vector2& size) {
    return MakeRect(parent, name, anchor, size).GetGameObject().AddComponent<engine::ui::Image>();
}

// What a screen shows, popped in when it opens and out when it closes: an
// inactive cover over `screen` with its dim.
KV_UtilityAnimations& MakeScreenContent(GameObject& screen) {
    RectTransform& rect = MakeCover(screen.GetTransform(), "Content");
    GameObject& content = rect.GetGameObject();
    // Switched off before the dim and the animations are added, so nothing shows until a panel
    // pops the content in. The screen object above it is a separate switch: it is activated once
    // wired, while this one stays off.
    content.SetActive(false);
    content.AddComponent<engine::ui::Image>().color = kScreenDim;
    return content.AddComponent<KV_UtilityAnimations>();
}

// A standard button whose label goes down while pressed; a click raises
// `request` when it is set.
ScreenButton MakeButton(engine::Transform& parent, const std::string& name, const Vector2& anchor,
                        const engine::Ref<engine::VoidEvent>& request) {
    engine::ui::Image& image = MakeImage(parent, name, anchor, kButtonSize);
    GameObject& object = image.GetGameObject();
    auto& button = object.AddComponent<KV_ButtonEnhanced>();
    button.transition = engine::ui::Transition::SpriteSwap;
    // The sprite swap acts on this graphic, so it has to be the button's own image; the pack
    // setter later receives the same button.
    button.targetGraphic = &image;
    // An unset asset adds no listener, so the button is still built but its click raises nothing.
    // The listener holds its own copy of the reference, because `request` is a parameter that ends
    // with this call, and it looks the event up again on each click.
    if (request)
        button.onClick.AddListener([request] {
            if (engine::VoidEvent* event = request.Get()) event->Raise();
        });
    // The label is a child covering the button, so it can be moved while pressed without moving
    // the image that takes the touch.
    RectTransform& labelRect = MakeCover(object.GetTransform(), "Label");
    auto& label = labelRect.GetGameObject().AddComponent<engine::ui::Text>();
    label.text = name;
    // The text lies over the image; left as a raycast target it would take the touches meant for
    // the button below it.
    label.raycastTarget = false;
    object.AddComponent<KV_ButtonPressedDisplacement>().content = &labelRect;
    return ScreenButton{&image, &button, &label};
}

// A per-scene flag on `owner`, starting false.
engine::BoolVariableInstancer& MakeFlag(GameObject& owner) {
    // One object can carry many of these: the win screen holds two plus one per star, five with
    // three stars. Keep the returned reference, since a lookup by type could not tell them apart.
    return owner.AddComponent<engine::BoolVariableInstancer>();
}

// `object` shows exactly while `flag` holds, from now on.
void ShowWhile(engine::BoolVariableInstancer& flag, GameObject& object) {
    // Applied once by hand, because the registration below only reports later changes. A flag that
    // starts false therefore hides its object at once.
    object.SetActive(flag.Value());
    const engine::Ref<GameObject> target(&object);
    flag.Changed().Register(engine::Delegate<const bool&>::Lambda(&flag, [target](bool on) {
        if (GameObject* shown = target.Get()) shown->SetActive(on);
    }));
}

// A panel that opens and closes by popping its content, on its request.
template <class Panel>
Panel& MakePanel(GameObject& screen, KV_UtilityAnimations& content,
                 const engine::Ref<engine::BoolEvent>& request) {
    // Call this while `screen` is still inactive: the mode, animations and request are set after
    // the component is added, and the callers set further fields after that. An empty `request` is
    // allowed and leaves the panel to be opened and closed by direct calls.
    auto& panel = screen.AddComponent<Panel>();
    panel.openCloseMode = KV_UI_Panel::Mode::Animations;
    panel.openCloseAnimations = {engine::Ref<KV_UtilityAnimations>(&content)};
    panel.openCloseRequest = request;
    return panel;
}

// A screen object over the canvas, inactive until it is wired.
GameObject& MakeScreen(engine::Transform& canvas, const std::string& name) {
    GameObject& screen = MakeCover(canvas, name).GetGameObject();
    screen.SetActive(false);
    return screen;
}

// Pictures and buttons come first, then the panel, then the flags that tie the two together.
// Elements made later are drawn over earlier ones, so the order of the MakeImage calls matters:
// the shine lies behind the win image, and the background behind the stars.
void BuildWinScreen(const LevelScreensAssets& assets, const LevelScreensSettings& settings,
                    engine::Transform& canvas, LevelScreens& built) {
    GameObject& screen = MakeScreen(canvas, "WinScreen");
    KV_UtilityAnimations& content = MakeScreenContent(screen);
    engine::Transform& over = content.GetTransform();
    built.winContent = &content.GetGameObject();
    engine::ui::Image& shine =
        MakeImage(over, "Shine", Vector2(0.5f, 0.7f), Vector2(900.0f, 900.0f));
    // The shine is larger than the win image and purely decorative, so it must not catch touches.
    shine.raycastTarget = false;
    built.shineImage = &shine;
    built.winImage = &MakeImage(over, "WinImage", Vector2(0.5f, 0.7f), Vector2(700.0f, 400.0f));
    built.starsBackground =
        &MakeImage(over, "StarsBackground", Vector2(0.5f, 0.5f), Vector2(640.0f, 220.0f));
    // Stars are spread evenly over the middle half of the screen's width. With three, x is 0.25,
    // 0.5 and 0.75, which gives anchors 0.375, 0.5 and 0.625; a single star lands on 0.5. A count
    // of zero or less makes no stars.
    for (int32_t i = 0; i < settings.starCount; ++i) {
        const float x =
            (static_cast<float>(i) + 1.0f) / (static_cast<float>(settings.starCount) + 1.0f);
        built.starImages.emplace_back(&MakeImage(over, "Star" + std::to_string(i),
                                                 Vector2(0.25f + 0.5f * x, 0.5f), kStarSize));
    }
    built.winContinue = MakeButton(over, "Continue", Vector2(0.5f, 0.3f), assets.requestNextLevel);
    built.winRetry = MakeButton(over, "Retry", Vector2(0.5f, 0.2f), assets.requestRestartLevel);

    auto& panel = MakePanel<KV_WinPanel>(screen, content, assets.winScreenRequest);
    panel.settings = assets.settings;
    // The reference is switched to the shared variable only when there is one; otherwise it keeps
    // its default mode rather than pointing at an unset variable.
    if (assets.starsAcquired) {
        panel.starsAcquired.mode = AtomReferenceMode::Variable;
        panel.starsAcquired.variable = assets.starsAcquired;
    }
    engine::BoolVariableInstancer& useStars = MakeFlag(screen);
    engine::BoolVariableInstancer& showRetry = MakeFlag(screen);
    panel.useStarsVI = &useStars;
    panel.showRetryButtonVI = &showRetry;
    // The button is tied to the flag, not to the panel: KV_WinPanel::SetVariables writes the flag
    // on opening and the button's object follows.
    ShowWhile(showRetry, built.winRetry.button->GetGameObject());
    // Flag i belongs to star image i, and the panel compares that index with the stars won, so the
    // flags must be added in the order of the images. The panel and the returned record refer to
    // the same flags.
    for (const engine::Ref<engine::ui::Image>& star : built.starImages) {
        engine::BoolVariableInstancer& flag = MakeFlag(screen);
        ShowWhile(flag, star->GetGameObject());
        panel.stars.emplace_back(&flag);
        built.stars.emplace_back(&flag);
    }
    built.winPanel = &panel;
    built.useStars = &useStars;
    built.showRetryButton = &showRetry;
    // Last, so the panel wakes with its request, settings and flags already set.
    screen.SetActive(true);
}

void BuildLoseScreen(const LevelScreensAssets& assets, engine::Transform& canvas,
                     LevelScreens& built) {
    GameObject& screen = MakeScreen(canvas, "LoseScreen");
    KV_UtilityAnimations& content = MakeScreenContent(screen);
    engine::Transform& over = content.GetTransform();
    built.loseContent = &content.GetGameObject();
    built.loseImage = &MakeImage(over, "LoseImage", Vector2(0.5f, 0.65f), Vector2(700.0f, 400.0f));
    // Raises the same restart event as the win screen's retry and the pause menu's reload, so
    // whoever handles a restart needs one listener for all three.
    built.loseRetry = MakeButton(over, "Retry", Vector2(0.5f, 0.3f), assets.requestRestartLevel);

    auto& panel = MakePanel<KV_LosePanel>(screen, content, assets.loseScreenRequest);
    panel.settings = assets.settings;
    // Held by the screen object rather than its content, like the win screen's flags, so it does
    // not sit on an object that is switched off whenever the screen closes.
    engine::BoolVariableInstancer& showSkip = MakeFlag(screen);
    panel.showSkipButtonVI = &showSkip;
    built.losePanel = &panel;
    built.showSkipButton = &showSkip;
    screen.SetActive(true);
}

// The menu and, after it (so drawn over it), its toggle button.
void BuildPauseMenu(const LevelScreensAssets& assets, engine::Transform& canvas,
                    LevelScreens& built) {
    GameObject& screen = MakeScreen(canvas, "PauseMenu");
    KV_UtilityAnimations& content = MakeScreenContent(screen);
    built.pauseContent = &content.GetGameObject();
    built.reload = MakeButton(content.GetTransform(), "Reload", Vector2(0.5f, 0.5f),
                              assets.requestRestartLevel);
    // The one record of whether the menu is open: the toggle button uses it as its variable, and
    // the panel's open and close events write it below.
    engine::BoolVariableInstancer& open = MakeFlag(screen);

    // Hidden until a level starts: the menu pops it out when it wakes.
    engine::ui::Image& image =
        MakeImage(canvas, "PauseButton", Vector2(0.1f, 0.95f), Vector2(140.0f, 140.0f));
    // The button is a child of the canvas, not of the menu's screen, so it stays usable while the
    // menu's content is hidden.
    GameObject& buttonObject = image.GetGameObject();
    buttonObject.SetActive(false);
    auto& button = buttonObject.AddComponent<KV_ButtonEnhanced>();
    button.targetGraphic = &image;
    auto& toggle = buttonObject.AddComponent<KV_ToggleButtonBehaviour>();
    toggle.image = &image;
    toggle.button = &button;
    // Instancer mode makes the toggle use this scene's `open` flag instead of a value of its own,
    // which is what lets the menu's events correct its state.
    toggle.toggleVariable.mode = AtomReferenceMode::Instancer;
    toggle.toggleVariable.variableInstancer = &open;
    // These animations belong to the button alone; the menu gets them as pauseButton, apart from
    // the `content` animations that open and close the menu itself.
    auto& pop = buttonObject.AddComponent<KV_UtilityAnimations>();

    // No open/close request is passed: this menu is driven by the toggle's listeners below and by
    // the level events it is given.
    auto& menu = MakePanel<KV_PauseMenu>(screen, content, {});
    menu.settings = assets.settings;
    menu.pauseButton = &pop;
    menu.showHidePauseButtonRequest = assets.showHidePauseButton;
    menu.onLevelStartEvent = assets.onLevelStart;
    menu.onLevelEndEvent = assets.onLevelEnd;
    menu.onGameplayEndEvent = assets.onGameplayEnd;
    menu.gamePauseRequest = assets.requestPause;

    // The listeners hold references that are checked on each call, since the button and the menu
    // are separate objects and one may be gone before the other.
    const engine::Ref<KV_PauseMenu> menuRef(&menu);
    toggle.OnToggleOn.AddListener([menuRef] {
        if (KV_PauseMenu* target = menuRef.Get()) target->Open();
    });
    toggle.OnToggleOff.AddListener([menuRef] {
        if (KV_PauseMenu* target = menuRef.Get()) target->Close();
    });
    // The button follows the menu however it opens or closes (the level end
    // closes it), without clicking itself.
    const engine::Ref<KV_ToggleButtonBehaviour> toggleRef(&toggle);
    const engine::Ref<engine::BoolVariableInstancer> openRef(&open);
    // Writes the flag first and then refreshes the sprites, which have to show the new value. If
    // the level end closes the menu, follow(false) sets the flag to false and redraws the button.
    // It calls neither Open nor Close, so it does not start the change over again.
    auto follow = [toggleRef, openRef](bool isOpen) {
        engine::BoolVariableInstancer* flag = openRef.Get();
        KV_ToggleButtonBehaviour* shown = toggleRef.Get();
        if (flag == nullptr || shown == nullptr) return;
        flag->SetValue(isOpen);
        shown->UpdateSprites();
    };
    // Added before the screen is activated, so an opening or closing during wake-up also reaches
    // the button.
    menu.OnPanelOpen().Add(engine::Delegate<>::Lambda(&menu, [follow] { follow(true); }));
    menu.OnPanelClose().Add(engine::Delegate<>::Lambda(&menu, [follow] { follow(false); }));

    built.pauseMenu = &menu;
    built.pauseButton = &toggle;
    built.pauseMenuOpen = &open;
    screen.SetActive(true);
}

void BuildLevelLabel(const LevelScreensAssets& assets, engine::Transform& canvas,
                     LevelScreens& built) {
    RectTransform& rect = MakeRect(canvas, "LevelLabel", Vector2(0.5f, 0.95f), kButtonSize);
    GameObject& object = rect.GetGameObject();
    object.SetActive(false);
    auto& text = object.AddComponent<engine::ui::Text>();
    // The label is only read, so touches pass through it to whatever lies below.
    text.raycastTarget = false;
    auto& label = object.AddComponent<KV_LevelLabel>();
    label.settings = assets.settings;
    // Needed beyond this component: BuildPackSetter takes the text from levelLabel->label, so it
    // must be set before that runs.
    label.label = &text;
    label.currentLevel = assets.currentLevelIndex;
    label.onLevelLoadedEvent = assets.onLevelLoaded;
    label.onGameplayEndEvent = assets.onGameplayEnd;
    built.levelLabel = &label;
    object.SetActive(true);
}

// Has nothing to draw; it joins events. It is given the level's win, lose and end events, and the
// two requests that the win and lose panels were built with. Both sides must get the same request
// assets, or an end screen would not hear the menu.
void BuildEndLevelMenu(const LevelScreensAssets& assets, engine::Transform& canvas,
                       LevelScreens& built) {
    GameObject& object = GameObject::Create("EndLevelMenu", canvas);
    object.SetActive(false);
    auto& menu = object.AddComponent<KV_EndLevelMenu>();
    menu.settings = assets.settings;
    menu.onLevelWinEvent = assets.onLevelWin;
    menu.onLevelLoseEvent = assets.onLevelLose;
    menu.onLevelEnd = assets.onLevelEnd;
    menu.winScreenOpenCloseRequest = assets.winScreenRequest;
    menu.loseScreenOpenCloseRequest = assets.loseScreenRequest;
    built.endLevelMenu = &menu;
    object.SetActive(true);
}

// Reads the record filled by the other builders and dereferences the level label, so it can only
// run after them. Every button built with MakeButton has its label listed here; one added later
// must be added to this list to be dressed with the rest.
void BuildPackSetter(const LevelScreensAssets& assets, engine::Transform& canvas,
                     LevelScreens& built) {
    auto& setter = GameObject::Create("PackSetter", canvas).AddComponent<KV_UIPackSetter>();
    setter.settings = assets.settings;
    setter.labels = {built.levelLabel->label};
    for (const ScreenButton* button :
         {&built.winContinue, &built.winRetry, &built.loseRetry, &built.reload})
        setter.buttonLabels.push_back(button->label);
    setter.pauseButton = built.pauseButton;
    setter.reloadButton = built.reload.button;
    setter.winImage = built.winImage;
    setter.loseImage = built.loseImage;
    setter.winContinueButton = built.winContinue.button;
    setter.winRetryButton = built.winRetry.button;
    setter.loseRetryButton = built.loseRetry.button;
    setter.shineImages = {built.shineImage};
    setter.starsBackground = built.starsBackground;
    const std::size_t stars = built.starImages.size();
    // One star fills only the left place, two fill left and right, three fill all. With five, the
    // places go to stars 0, 2 and 4, and stars 1 and 3 keep their plain image; with four, the
    // middle is star 2.
    if (stars >= 1) setter.starLeft = built.starImages.front();
    if (stars >= 3) setter.starMiddle = built.starImages[stars / 2];
    if (stars >= 2) setter.starRight = built.starImages.back();
    // The setter's object is active from its creation, before these fields were set, so the pack
    // is applied by an explicit call once they are.
    setter.SetPack();
    built.packSetter = &setter;
}

}  // namespace

// Call this before BuildLevelScreens, which copies the references into the components; a field
// bound afterwards does not reach screens already built. Fields set by hand beforehand are kept,
// so single assets can be replaced.
void LevelScreensAssets::BindByName(const engine::AssetDatabase& db) {
    db.BindIfUnset(settings, "UISettings");
    db.BindIfUnset(onLevelWin, "OnLevelWin");
    db.BindIfUnset(onLevelLose, "OnLevelLose");
    db.BindIfUnset(onGameplayEnd, "OnGameplayEnd");
    db.BindIfUnset(requestPause, "RequestPause");
    db.BindIfUnset(requestRestartLevel, "RequestRestartLevel");
    db.BindIfUnset(requestNextLevel, "RequestNextLevel");
    db.BindIfUnset(onLevelStart, "OnLevelStart");
    db.BindIfUnset(onLevelEnd, "OnLevelEnd");
    db.BindIfUnset(onLevelLoaded, "OnLevelLoaded");
    db.BindIfUnset(currentLevelIndex, "CurrentLevelIndex");
    db.BindIfUnset(winScreenRequest, "WinScreenOpenCloseRequest");
    db.BindIfUnset(loseScreenRequest, "LoseScreenOpenCloseRequest");
    db.BindIfUnset(showHidePauseButton, "ShowHidePauseButtonRequest");
    db.BindIfUnset(starsAcquired, "StarsAcquired");
}

LevelScreens BuildLevelScreens(const LevelScreensAssets& assets,
                               const LevelScreensSettings& settings, engine::Transform* parent) {
    GameObject& root = parent != nullptr ? GameObject::Create("LevelScreens", *parent)
                                         : GameObject::Create("LevelScreens");
    // The screens anchor themselves to fractions of their parent, so the root needs a rect of its
    // own for them to resolve against.
    root.AddComponent<RectTransform>();
    auto& canvas = root.AddComponent<engine::ui::Canvas>();
    canvas.sortingOrder = settings.sortingOrder;
    canvas.scaleMode = engine::ui::ScaleMode::ScaleWithScreenSize;
    engine::Transform& over = root.GetTransform();

    // Passed by reference through all the builders; a part is unset until its own builder has run.
    LevelScreens built;
    built.canvas = &canvas;
    // Drawn in this order: the label, the pause menu under its button, the
    // end screens over everything.
    BuildLevelLabel(assets, over, built);
    BuildPauseMenu(assets, over, built);
    BuildWinScreen(assets, settings, over, built);
    BuildLoseScreen(assets, over, built);
    BuildEndLevelMenu(assets, over, built);
    BuildPackSetter(assets, over, built);
    return built;
}

}  // namespace Kelvane::UI
