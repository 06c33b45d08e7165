#pragma once

#include <cstdint>

#include "engine/assets/Asset.h"
#include "engine/atoms/Atoms.h"
#include "framework/values/KV_SimpleAtomReferenceListener.h"

namespace Kelvane::LevelManagement {

// The life of one level, as the game state machine runs it. Playing and
// Paused are 2 and 3 so that "Playing plus the pause flag" is the pause
// target.
enum class KV_GameState : int32_t {
    Loading = 0,
    Idle = 1,
    Playing = 2,
    Paused = 3,
    GameOver = 4,
    Unloaded = 5,
};

// The shared assets of the state, the platform's standard family for one
// value type with nothing of their own. The state machine is the only
// writer of the variable; anyone may read it and hear its changes.
using KV_GameStateVariable = engine::AtomVariable<KV_GameState>;
using KV_GameStateConstant = engine::AtomConstant<KV_GameState>;
using KV_GameStateEvent = engine::AtomEvent<KV_GameState>;
// {new, previous}; `auto [now, before] = pair;` takes it apart.
using KV_GameStatePair = engine::AtomPair<KV_GameState>;
using KV_GameStatePairEvent = engine::AtomEvent<KV_GameStatePair>;
using KV_GameStateEventReference = engine::AtomEventReference<KV_GameState>;
using KV_GameStateCallbackEvent = engine::AtomCallback<KV_GameState>;
using KV_GameStateVariableInstancer = engine::AtomVariableInstancer<KV_GameState>;
using KV_GameStateEventInstancer = engine::AtomEventInstancer<KV_GameState>;

class KV_GameStateEventReferenceListener
    : public KV_SimpleAtomReferenceListener<
          KV_GameState, KV_GameStateEvent, KV_GameStateEventInstancer, KV_GameStateEventReference> {
};

// A function asset from a state to a state, for derived assets to define.
class KV_GameStateKV_GameStateFunction : public engine::Asset {
  public:
    using engine::Asset::Asset;
    virtual KV_GameState Call(KV_GameState value) = 0;
};

}  // namespace Kelvane::LevelManagement
