#pragma once

#include <string>
#include <utility>

#include "engine/atoms/AtomVariable.h"
#include "engine/core/Object.h"

class LoseCondition;

// The lose condition that last succeeded, for the lose screen (extra moves
// after a loss by moves, the hammer otherwise). Not cleared at level start.
class LoseConditionVariable : public engine::AtomVariable<engine::Ref<LoseCondition>> {
  public:
    explicit LoseConditionVariable(std::string name = {})
        : engine::AtomVariable<engine::Ref<LoseCondition>>(std::move(name)) {}
};
