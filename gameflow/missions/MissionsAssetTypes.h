#pragma once

namespace engine {
class AssetRegistry;
}

namespace Kelvane::Quests {

// Registers what content may author of the missions, after the rewards'
// types they pay with: the triggers "KV_MissionAdvanceTrigger_Default" and
// "KV_MissionAdvanceTrigger_ValueRange" over the base
// "KV_MissionAdvanceTrigger" (enums "KV_MissionAdvanceTrigger_Default.Mode",
// "KV_MissionAdvanceTrigger_ValueRange.Mode"), the records "KV_Mission"
// (enum "KV_Mission.AdvanceMode") and "KV_Mission.MissionLevel", the asset
// "KV_MissionPack", and the managed assets "KV_Achievements" and
// "KV_TimedMissions". The mission sequence is a scene component wired by
// scene builders. Runs once per registry; RegisterGameflowAssetTypes calls
// it.
void RegisterMissionsAssetTypes(engine::AssetRegistry& registry);

}  // namespace Kelvane::Quests
