/*
 * Describes the mission classes to the asset registry, tying each authored name to the C++ member
 * that receives its value. The rewards' types go in first, then enums, triggers, mission records
 * and finally the assets that refer to them, so that a type is known before another builds on it.
 * Mission packs also carry a check that tries out their localised titles. The quoted names are
 * what content is written against, so renaming a member leaves content valid only while its string
 * stays the same.
 */
#include "gameflow/missions/MissionsAssetTypes.h"

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/assets/AssetRegistry.h"
#include "engine/text/CompositeFormat.h"
#include "framework/managed/KV_ManagedAsset.h"
#include "gameflow/missions/KV_Achievements.h"
#include "gameflow/missions/KV_Mission.h"
#include "gameflow/missions/KV_MissionAdvanceTrigger.h"
#include "gameflow/missions/KV_MissionAdvanceTrigger_Default.h"
#include "gameflow/missions/KV_MissionAdvanceTrigger_ValueRange.h"
#include "gameflow/missions/KV_MissionPack.h"
#include "gameflow/missions/KV_TimedMissions.h"
#include "gameflow/rewards/RewardsAssetTypes.h"

namespace Kelvane::Quests {

namespace {

// Each localised title takes the required amount as {0} and nothing else.
std::string CheckMissions(const KV_MissionPack& pack) {
    // One argument is enough to make {0} valid and a higher index invalid. Its text does not
    // matter, because only the success of the formatting is looked at.
    const std::string_view arguments[] = {std::string_view()};
    for (std::size_t i = 0; i < pack.missions.size(); ++i) {
        const KV_Mission& mission = pack.missions[i];
        // Receives the trial result and is then dropped; a new one for each mission keeps the
        // trials apart.
        std::string filled;
        // A mission without a localised title passes. "Collect {0} coins" passes too, while a
        // title asking for {1} is reported. The useLocalization flag is not consulted, so a faulty
        // title is caught even where it is switched off.
        if (mission.localizedTitle.empty() ||
            engine::AppendComposite(filled, mission.localizedTitle, arguments))
            continue;
        // Stops at the first bad title and names its place counting from 0, so the third mission
        // is reported as missions[2]. Later faults show up only once this one is corrected.
        return "field \"missions[" + std::to_string(i) + "].localizedTitle\": the text \"" +
               mission.localizedTitle +
               "\" is not a title with the required amount as {0} (braces are written {{ and "
               "}}; only {0} names an argument)";
    }
    return {};
}

}  // namespace

void RegisterMissionsAssetTypes(engine::AssetRegistry& registry) {
    // Reward boxes, currencies and everything of the framework below them.
    RegisterRewardsAssetTypes(registry);
    // When the registry declines the module, none of the mission types below are registered. The
    // rewards call stands before this test and so does not depend on its outcome.
    if (!registry.BeginModule("gameflow.missions")) return;

    using AdvanceMode = KV_Mission::AdvanceMode;
    engine::RegisterEnum<AdvanceMode>(registry, "KV_Mission.AdvanceMode",
                                      {{"Trigger", AdvanceMode::Trigger},
                                       {"AtomEvent", AdvanceMode::AtomEvent},
                                       {"None", AdvanceMode::None}});
    using Default = KV_MissionAdvanceTrigger_Default;
    using Range = KV_MissionAdvanceTrigger_ValueRange;
    // Both triggers have a Mode with the values Int and Float, but these are separate C++ types.
    // Each needs its own registration, with the owning class in the name to tell them apart.
    engine::RegisterEnum<Default::Mode>(
        registry, "KV_MissionAdvanceTrigger_Default.Mode",
        {{"Int", Default::Mode::Int}, {"Float", Default::Mode::Float}});
    engine::RegisterEnum<Range::Mode>(registry, "KV_MissionAdvanceTrigger_ValueRange.Mode",
                                      {{"Int", Range::Mode::Int}, {"Float", Range::Mode::Float}});

    using Trigger = KV_MissionAdvanceTrigger;
    // Registered before the two concrete triggers, which name it as their base and so need not
    // list these shared fields again. The spelling of "descrption" follows the member; changing
    // the string would change the name content has to use.
    engine::AssetType<Trigger>(registry, "KV_MissionAdvanceTrigger")
        .Field("debugMode", &Trigger::debugMode)
        .Field("descrption", &Trigger::descrption)
        .Field("provideTotalProgression", &Trigger::provideTotalProgression);
    engine::AssetType<Default>(registry, "KV_MissionAdvanceTrigger_Default")
        .Base<Trigger>()
        .Field("trigger", &Default::trigger)
        .Field("mode", &Default::mode)
        .Field("intIncreaseAmount", &Default::intIncreaseAmount)
        .Field("floatIncreaseAmount", &Default::floatIncreaseAmount)
        .Field("intTrigger", &Default::intTrigger)
        .Field("floatTrigger", &Default::floatTrigger)
        .Field("currencyTrigger", &Default::currencyTrigger)
        .Field("startValueMode", &Default::startValueMode)
        .Field("intStartValue", &Default::intStartValue)
        .Field("floatStartValue", &Default::floatStartValue);
    // The range limits are paired with their own switches, useRangeMin and useRangeMax, so content
    // can state a limit and its use separately.
    engine::AssetType<Range>(registry, "KV_MissionAdvanceTrigger_ValueRange")
        .Base<Trigger>()
        .Field("mode", &Range::mode)
        .Field("intIncreaseAmount", &Range::intIncreaseAmount)
        .Field("floatIncreaseAmount", &Range::floatIncreaseAmount)
        .Field("useRangeMin", &Range::useRangeMin)
        .Field("rangeMin", &Range::rangeMin)
        .Field("useRangeMax", &Range::useRangeMax)
        .Field("rangeMax", &Range::rangeMax)
        .Field("genericIntTrigger", &Range::genericIntTrigger)
        .Field("genericFloatTrigger", &Range::genericFloatTrigger)
        .Field("intTrigger", &Range::intTrigger)
        .Field("floatTrigger", &Range::floatTrigger)
        .Field("currencyTrigger", &Range::currencyTrigger);

    using Level = KV_Mission::MissionLevel;
    // Levels come before missions, and missions before the pack, following how they nest: a pack
    // holds missions and a mission holds levels.
    engine::RecordType<Level>(registry, "KV_Mission.MissionLevel")
        .Field("requiredAmount", &Level::requiredAmount)
        .Field("rewards", &Level::rewards);
    // Only authored settings are listed. The MissionUpdated and MissionClaimed callbacks, which
    // KV_TimedMissions links during play, are not content and have no field here.
    engine::RecordType<KV_Mission>(registry, "KV_Mission")
        .Field("title", &KV_Mission::title)
        .Field("useLocalization", &KV_Mission::useLocalization)
        .Field("localizedTitle", &KV_Mission::localizedTitle)
        .Field("isCumulative", &KV_Mission::isCumulative)
        .Field("autoClaimRewards", &KV_Mission::autoClaimRewards)
        .Field("advanceMode", &KV_Mission::advanceMode)
        .Field("advanceTrigger", &KV_Mission::advanceTrigger)
        .Field("atomEvent", &KV_Mission::atomEvent)
        .Field("levels", &KV_Mission::levels);
    // The check sits on the pack and not on the mission record, because its message needs the
    // mission's index within the pack.
    engine::AssetType<KV_MissionPack>(registry, "KV_MissionPack")
        .Field("missions", &KV_MissionPack::missions)
        .Check(CheckMissions);

    // The managed base is not registered in this function, so it has to be known already, which is
    // one reason the rewards' types are registered first.
    engine::AssetType<KV_Achievements>(registry, "KV_Achievements")
        .Base<Utility::KV_ManagedAsset>()
        .Field("dataKey", &KV_Achievements::dataKey)
        .Field("achievements", &KV_Achievements::achievements);
    using Timed = KV_TimedMissions;
    // The store keys are authored per asset. Two timed-mission assets given the same keys would
    // read and overwrite each other's days, selections and progress, so each needs its own set.
    // The current cycle is absent here because it is read from the store when play starts, and the
    // reset and mission callbacks are set from code. A new setting on the class can be authored
    // only after it gets a line here.
    engine::AssetType<Timed>(registry, "KV_TimedMissions")
        .Base<Utility::KV_ManagedAsset>()
        .Field("versionKey", &Timed::versionKey)
        .Field("lastDayKey", &Timed::lastDayKey)
        .Field("weeklyStartDayKey", &Timed::weeklyStartDayKey)
        .Field("weekKey", &Timed::weekKey)
        .Field("dailyMissionsKey", &Timed::dailyMissionsKey)
        .Field("weeklyMissionsKey", &Timed::weeklyMissionsKey)
        .Field("selectedDailyMissionsKey", &Timed::selectedDailyMissionsKey)
        .Field("selectedWeeklyMissionsKey", &Timed::selectedWeeklyMissionsKey)
        .Field("version", &Timed::version)
        .Field("dailyMissions", &Timed::dailyMissions)
        .Field("weeklyMissions", &Timed::weeklyMissions)
        .Field("dailyMissionsCount", &Timed::dailyMissionsCount)
        .Field("weeklyMissionsCount", &Timed::weeklyMissionsCount)
        .Field("startFromLevel", &Timed::startFromLevel)
        .Field("levelIndex", &Timed::levelIndex);
}

}  // namespace Kelvane::Quests
