#pragma once

#include <string>

#include "engine/atoms/AtomVariable.h"
#include "engine/core/Object.h"

class LevelData;

// The current level, shared: the level object's loader publishes its
// LevelData here when it wakes, and the tower, the dropper, the rules, the
// points and the screens read the level through it. None until a level
// object has woken; it is not cleared when the level unloads, but reads none
// once that level object is destroyed.
class LevelDataVariable : public engine::AtomVariable<engine::Ref<LevelData>> {
  public:
    explicit LevelDataVariable(std::string name = {})
        : engine::AtomVariable<engine::Ref<LevelData>>(std::move(name)) {}
};
