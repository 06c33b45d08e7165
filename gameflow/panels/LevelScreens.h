#pragma once

#include <cstdint>
#include <vector>

#include "engine/atoms/Atoms.h"
#include "engine/core/Object.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace engine {
class AssetDatabase;
}

namespace Kelvane::UI {

class KV_EndLevelMenu;
class KV_LevelLabel;
class KV_LosePanel;
class KV_PauseMenu;
class KV_ToggleButtonBehaviour;
class KV_UIPackSetter;
class KV_UISettings;
class KV_WinPanel;

// The shared assets the in-level screens are wired to. BindByName takes them
// from the asset database by the names the content pack gives them; a field
// left unset leaves that link out.
struct LevelScreensAssets {
    engine::Ref<KV_UISettings> settings;  // "UISettings"
    // The state machine's.
    engine::Ref<engine::VoidEvent> onLevelWin;           // "OnLevelWin"
    engine::Ref<engine::VoidEvent> onLevelLose;          // "OnLevelLose"
    engine::Ref<engine::VoidEvent> onGameplayEnd;        // "OnGameplayEnd"
    engine::Ref<engine::BoolEvent> requestPause;         // "RequestPause"
    engine::Ref<engine::VoidEvent> requestRestartLevel;  // "RequestRestartLevel"
    engine::Ref<engine::VoidEvent> requestNextLevel;     // "RequestNextLevel"
    // The level manager's, and the level-loaded moment of the scene's level
    // wiring (the index is set by then).
    engine::Ref<engine::VoidEvent> onLevelStart;         // "OnLevelStart"
    engine::Ref<engine::VoidEvent> onLevelEnd;           // "OnLevelEnd"
    engine::Ref<engine::VoidEvent> onLevelLoaded;        // "OnLevelLoaded"
    engine::Ref<engine::IntVariable> currentLevelIndex;  // "CurrentLevelIndex"
    // The screens' own (content/gameflow/ui.json).
    engine::Ref<engine::BoolEvent> winScreenRequest;     // "WinScreenOpenCloseRequest"
    engine::Ref<engine::BoolEvent> loseScreenRequest;    // "LoseScreenOpenCloseRequest"
    engine::Ref<engine::BoolEvent> showHidePauseButton;  // "ShowHidePauseButtonRequest"
    // Stars won in the level, written by whoever scores the level; without it
    // the win screen counts none.
    engine::Ref<engine::IntVariable> starsAcquired;  // "StarsAcquired"

    // Sets every field still unset to the asset of its name in `db`, when
    // there is one of the field's type.
    void BindByName(const engine::AssetDatabase& db);
};

// How many stars a win can show, and the canvas order of the screens (over
// the board's own UI).
struct LevelScreensSettings {
    // A pack dresses the first, the middle and the last star.
    int32_t starCount = 3;
    int32_t sortingOrder = 20;
};

// A standard button of the screens: its image, the button and its label.
struct ScreenButton {
    engine::Ref<engine::ui::Image> image;
    engine::Ref<engine::ui::Button> button;
    engine::Ref<engine::ui::Text> label;
};

// The parts of the built screens.
struct LevelScreens {
    engine::Ref<engine::ui::Canvas> canvas;
    engine::Ref<KV_EndLevelMenu> endLevelMenu;
    engine::Ref<KV_LevelLabel> levelLabel;
    engine::Ref<KV_UIPackSetter> packSetter;

    engine::Ref<KV_WinPanel> winPanel;
    // What the win screen shows, popped in and out with it.
    engine::Ref<engine::GameObject> winContent;
    engine::Ref<engine::ui::Image> winImage;
    engine::Ref<engine::ui::Image> shineImage;
    engine::Ref<engine::ui::Image> starsBackground;
    std::vector<engine::Ref<engine::ui::Image>> starImages;
    ScreenButton winContinue;  // next level
    ScreenButton winRetry;     // restart
    // The win screen's flags (per scene).
    engine::Ref<engine::BoolVariableInstancer> useStars;
    engine::Ref<engine::BoolVariableInstancer> showRetryButton;
    std::vector<engine::Ref<engine::BoolVariableInstancer>> stars;

    engine::Ref<KV_LosePanel> losePanel;
    engine::Ref<engine::GameObject> loseContent;
    engine::Ref<engine::ui::Image> loseImage;
    ScreenButton loseRetry;  // restart
    engine::Ref<engine::BoolVariableInstancer> showSkipButton;

    engine::Ref<KV_PauseMenu> pauseMenu;
    engine::Ref<engine::GameObject> pauseContent;
    ScreenButton reload;  // restart, in the pause menu
    // Opens the pause menu when on, closes it when off; it follows the menu
    // when something else closes it.
    engine::Ref<KV_ToggleButtonBehaviour> pauseButton;
    engine::Ref<engine::BoolVariableInstancer> pauseMenuOpen;
};

// Builds the in-level screens into the scene being built, on a canvas of
// their own under `parent` (or at the root): the level label, the pause
// button and its menu, the win and lose screens opened by the end-level
// menu, and the pack setter over all of them, dressed in the settings' pack.
// The screens' buttons raise the state machine's requests: continue the next
// level, retry and reload the restart. Missing assets leave their links
// out.
LevelScreens BuildLevelScreens(const LevelScreensAssets& assets,
                               const LevelScreensSettings& settings = {},
                               engine::Transform* parent = nullptr);

}  // namespace Kelvane::UI
