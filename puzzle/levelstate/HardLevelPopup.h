#pragma once

#include "engine/core/Object.h"
#include "gameflow/panels/KV_UI_Panel.h"

class LevelDataVariable;

// The panel that tells the player a level is hard. The scene binds Init to
// the level start; it opens the panel when the current level is marked
// hard and leaves it alone otherwise.
class HardLevelPopup : public Kelvane::UI::KV_UI_Panel {
  public:
    engine::Ref<LevelDataVariable> levelData;

    void Init();
};
