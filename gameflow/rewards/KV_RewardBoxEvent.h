#pragma once

#include "engine/atoms/AtomEvent.h"
#include "framework/values/KV_SimpleAtomListener.h"
#include "gameflow/rewards/KV_RewardBox.h"

namespace Kelvane::Quests {

// An event asset carrying a reward box. Raising it asks the reward screen to
// show the box (whoever raises it has claimed the box already).
class KV_RewardBoxEvent : public engine::AtomEvent<KV_RewardBox> {
  public:
    using engine::AtomEvent<KV_RewardBox>::AtomEvent;
};

// Forwards every raise of its reward-box events to its onRaise, as the other
// simple listeners do.
class KV_RewardBoxEventSimpleListener final
    : public KV_SimpleAtomListener<KV_RewardBox, KV_RewardBoxEvent> {};

}  // namespace Kelvane::Quests
