#pragma once

#include <cstdint>

#include "engine/atoms/AtomConstant.h"
#include "engine/atoms/AtomEvent.h"
#include "engine/atoms/AtomValue.h"
#include "engine/atoms/AtomVariable.h"

// What the board's touch input accepts. The dropper, the tutorial and the
// column checker ask for a mode by raising an InputControllerModeEvent; the
// input controller is the only listener that acts on it.
enum class InputControllerMode : int32_t {
    Disabled = 0,  // no reading at all: no taps, no drags, no start-gameplay requests
    Enabled = 1,   // taps and drags
    DragOnly = 2,  // the tower turns, nothing drops
    TapOnly = 3,   // pieces drop, the tower stands still
};

// The request event asset; content authors it as "InputControllerModeEvent".
// The rest of the family is registered alongside it so that a mode can also be
// authored as a shared value.
using InputControllerModeEvent = engine::AtomEvent<InputControllerMode>;
using InputControllerModePair = engine::AtomPair<InputControllerMode>;
using InputControllerModePairEvent = engine::AtomEvent<InputControllerModePair>;
using InputControllerModeConstant = engine::AtomConstant<InputControllerMode>;
using InputControllerModeVariable = engine::AtomVariable<InputControllerMode>;
