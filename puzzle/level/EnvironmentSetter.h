#pragma once

#include <memory>
#include <string>

#include "engine/atoms/Atoms.h"
#include "engine/core/Connection.h"
#include "engine/core/Delegate.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneManager.h"
#include "framework/themes/KV_ThemeManager.h"
#include "framework/themes/KV_ThemeProperty.h"
#include "gameflow/state/KV_GameState.h"

// Loads the theme's environment scene around the tower: on every theme the
// manager applies while enabled, the scene that `envProperty` names (a
// scene of the build list, by name) is loaded beside the open scenes, in
// place of the one loaded before, and `onComplete` is invoked once it is in.
// At most one environment is held: it goes when the theme asks for
// another, when a level ends in the Unloaded state, or when the theme names
// none.
//
// Loads overtake each other: asking for a new environment while one is
// still loading calls the old load off, and only the newest load invokes
// `onComplete`, once.
class EnvironmentSetter : public engine::Behaviour {
  public:
    engine::Ref<Kelvane::Utility::Themes::KV_ThemeManager> themeManager;
    // A content-reference property: the name of the environment scene.
    engine::Ref<Kelvane::Utility::Themes::KV_ThemeProperty> envProperty;
    // Load the environment again even when the theme names the one loaded.
    bool reloadIfSameScene = false;
    engine::Ref<Kelvane::LevelManagement::KV_GameStateVariable> gameState;
    engine::Ref<engine::VoidEvent> afterUnloadingLevel;
    // Bound by the scene builder; invoked when the theme's environment is
    // in place (or, when the theme names none, once the old one is gone).
    engine::Callback<> onComplete;

    // The environment scene loaded or loading; empty for none.
    const std::string& CurrentScene() const { return currentScene_; }
    // The load under way or done for CurrentScene; null for none.
    const std::shared_ptr<engine::AsyncSceneLoad>& SceneLoad() const { return sceneLoad_; }

    // Heard on the manager's ThemeSet.
    void ApplyTheme();
    void LoadEnvironment(const std::string& reference);
    void UnloadEnvironment();
    // Heard on `afterUnloadingLevel`.
    void OnLevelUnloaded();

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    // Waits for `load`, then invokes onComplete unless a later load or an
    // unload has taken its place meanwhile.
    engine::Routine LoadingEnvironment(std::shared_ptr<engine::AsyncSceneLoad> load);

    std::shared_ptr<engine::AsyncSceneLoad> sceneLoad_;
    std::string currentScene_;
    engine::RoutineHandle loading_;
    engine::Connections listening_;
};
