#pragma once

#include "engine/atoms/AtomEvent.h"
#include "engine/core/Object.h"
#include "framework/values/KV_SimpleAtomListener.h"

class GameplayRule;

// Carries a rule: additional rules asking to be played and the perk
// buttons' play-rule requests, heard by the rule manager.
using GameplayRuleEvent = engine::AtomEvent<engine::Ref<GameplayRule>>;

// Forwards raises of a list of rule events to a callback list bound by the
// scene builder.
class GameplayRuleSimpleListener
    : public Kelvane::KV_SimpleAtomListener<engine::Ref<GameplayRule>, GameplayRuleEvent> {};
