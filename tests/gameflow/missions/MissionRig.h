#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/atoms/Atoms.h"
#include "engine/core/Object.h"
#include "gameflow/economy/KV_Currency.h"
#include "gameflow/missions/KV_Mission.h"
#include "gameflow/missions/KV_MissionAdvanceTrigger_Default.h"
#include "gameflow/missions/KV_MissionPack.h"
#include "gameflow/rewards/KV_Reward.h"
#include "gameflow/rewards/KV_RewardAction_EarnCurrency.h"

namespace missions_test {

using Kelvane::Economy::KV_Currency;
using Kelvane::Quests::KV_Mission;
using Kelvane::Quests::KV_MissionAdvanceTrigger;
using Kelvane::Quests::KV_MissionAdvanceTrigger_Default;
using Kelvane::Quests::KV_MissionPack;

// What missions are made of in these tests: coins to pay rewards in, a
// "level won" event and the default trigger that hears it. Build it inside a
// runtime, after the data folder is set (the coins live in the store).
struct MissionAssets {
    MissionAssets() {
        coins.OnLoad();
        earn.currency = engine::Ref<KV_Currency>(coins);
        levelWon.trigger = engine::Ref<engine::VoidEvent>(won);
        levelWon.SetName("LevelWon");
    }

    // A mission on `trigger` (the level-won one by default) whose level i
    // requires required[i] and pays 10 x (i + 1) coins.
    KV_Mission Make(std::vector<int32_t> required, bool autoClaim = false, bool cumulative = false,
                    KV_MissionAdvanceTrigger* trigger = nullptr) {
        std::vector<KV_Mission::MissionLevel> levels;
        for (std::size_t i = 0; i < required.size(); ++i) {
            KV_Mission::MissionLevel level;
            level.requiredAmount.value = required[i];
            level.rewards = Kelvane::Quests::KV_Reward(&earn, 10.0 * double(i + 1)).Box();
            levels.push_back(level);
        }
        return KV_Mission("Mission", cumulative, autoClaim,
                          engine::Ref<KV_MissionAdvanceTrigger>(trigger ? trigger : &levelWon),
                          std::move(levels));
    }

    KV_Currency coins{"Coins"};
    Kelvane::Quests::KV_RewardAction_EarnCurrency earn;
    engine::VoidEvent won{"OnLevelWin"};
    KV_MissionAdvanceTrigger_Default levelWon;
};

// (level, progress, claimed) of a mission, for comparing saved states.
struct MissionState {
    int32_t level;
    int32_t progress;
    bool claimed;
    bool operator==(const MissionState&) const = default;
};

inline MissionState StateOf(const KV_Mission& mission) {
    return {mission.Level(), mission.CompletedAmount(), mission.Claimed()};
}

inline std::vector<MissionState> StatesOf(const KV_MissionPack& pack) {
    std::vector<MissionState> states;
    for (const KV_Mission& mission : pack.missions) states.push_back(StateOf(mission));
    return states;
}

}  // namespace missions_test
