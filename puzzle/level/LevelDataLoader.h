#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"
#include "framework/themes/KV_ThemeManager.h"
#include "puzzle/level/LevelData.h"
#include "puzzle/level/LevelDataVariable.h"

// The level object's start: when the object first wakes (as the level
// manager instantiates it), it publishes its level into the shared variable,
// so the tower and the dropper read this level when they are initialised,
// then applies the level's own theme or, for a level without one, the
// theme manager's automatic choice. The level's prefab wires the fields.
class LevelDataLoader : public engine::Behaviour {
  public:
    engine::Ref<LevelData> data;
    engine::Ref<LevelDataVariable> variable;
    engine::Ref<Kelvane::Utility::Themes::KV_ThemeManager> themeManager;

  protected:
    void Awake() override;
};
