/*
 * Describes the reward types to the asset registry, so that content can author them by field name.
 * The framework's and the economy's types are registered first, because the types here use them as
 * bases and field types. Then come enums, actions, records, packs and last the calendar, whose
 * data nests as calendar, week packs, boxes, rewards and actions. Each builder chain ties a text
 * name to a C++ member, and two types add a check that returns an error text, or an empty string
 * when the asset is acceptable.
 */
#include "gameflow/rewards/RewardsAssetTypes.h"

#include <cstddef>
#include <string>

#include "engine/assets/AssetRegistry.h"
#include "framework/FrameworkAssetTypes.h"
#include "framework/managed/KV_ManagedAsset.h"
#include "gameflow/economy/EconomyAssetTypes.h"
#include "gameflow/rewards/KV_DailyAccessRewards.h"
#include "gameflow/rewards/KV_Reward.h"
#include "gameflow/rewards/KV_RewardAction.h"
#include "gameflow/rewards/KV_RewardAction_EarnCurrency.h"
#include "gameflow/rewards/KV_RewardAction_EventRaiser.h"
#include "gameflow/rewards/KV_RewardAction_SetInfiniteEnergy.h"
#include "gameflow/rewards/KV_RewardBox.h"
#include "gameflow/rewards/KV_RewardBoxEvent.h"
#include "gameflow/rewards/KV_RewardBoxPack.h"

namespace Kelvane::Quests {

namespace {

// Every week pack is there and has a box for each slot of the week.
std::string CheckWeekPacks(const KV_DailyAccessRewards& calendar) {
    // The index is kept because it goes into the message: a bad second pack is reported as
    // "weekRewardPacks[1]". A calendar with no packs passes, since the loop never runs.
    for (std::size_t i = 0; i < calendar.weekRewardPacks.size(); ++i) {
        const KV_RewardBoxPack* pack = calendar.weekRewardPacks[i].Get();
        const std::string field = "field \"weekRewardPacks[" + std::to_string(i) + "]\": ";
        // This test has to come first, as the length test below dereferences the pack.
        if (pack == nullptr) return field + "expected a KV_RewardBoxPack, found null";
        // Only too few boxes is an error; a pack with more than slotsCount boxes passes.
        if (pack->Length() < KV_DailyAccessRewards::slotsCount)
            return field + "the pack \"" + pack->Name() + "\" has " +
                   std::to_string(pack->Length()) + " boxes; a week needs " +
                   std::to_string(KV_DailyAccessRewards::slotsCount);
    }
    // The empty string means that no pack was refused. The loop stops at the first bad pack, so an
    // author with two bad packs sees the second message only after mending the first.
    return {};
}

}  // namespace

void RegisterRewardsAssetTypes(engine::AssetRegistry& registry) {
    // Atoms, value sources, serialized events, the managed-asset base; the
    // currencies the actions earn into.
    RegisterFrameworkAssetTypes(registry);
    Economy::RegisterEconomyAssetTypes(registry);
    // A false answer leaves before anything of this module is registered. The two calls above
    // stand outside this gate and run on each call.
    if (!registry.BeginModule("gameflow.rewards")) return;

    using ClaimType = KV_Reward::ClaimType;
    // The registered names are plain strings, separate from the C++ enumerators. Renaming an
    // enumerator leaves the content name as it is, while changing a string here changes the name
    // that content has to use.
    engine::RegisterEnum<ClaimType>(registry, "KV_Reward.ClaimType",
                                    {{"Action", ClaimType::Action},
                                     {"Generic", ClaimType::Generic},
                                     {"Advanced", ClaimType::Advanced}});
    using EnergyMode = KV_RewardAction_SetInfiniteEnergy::Mode;
    engine::RegisterEnum<EnergyMode>(registry, "KV_RewardAction_SetInfiniteEnergy.Mode",
                                     {{"Days", EnergyMode::Days},
                                      {"Hours", EnergyMode::Hours},
                                      {"Minutes", EnergyMode::Minutes},
                                      {"Custom", EnergyMode::Custom}});

    // The amount formatting fields are listed once here; the three concrete actions below take
    // them over through Base.
    engine::AssetType<KV_RewardAction>(registry, "KV_RewardAction")
        .Field("amountStringPrefix", &KV_RewardAction::amountStringPrefix)
        .Field("amountStringSuffix", &KV_RewardAction::amountStringSuffix)
        .Field("useShortenedAmountFormat", &KV_RewardAction::useShortenedAmountFormat);
    using Earn = KV_RewardAction_EarnCurrency;
    // Required follows the currency field and applies to it; the other two fields are left
    // optional.
    engine::AssetType<Earn>(registry, "KV_RewardAction_EarnCurrency")
        .Base<KV_RewardAction>()
        .Field("currency", &Earn::currency)
        .Required()
        .Field("sendCurrencyEvents", &Earn::sendCurrencyEvents)
        .Field("iconOverride", &Earn::iconOverride);
    using Raiser = KV_RewardAction_EventRaiser;
    // Three events can be named, and none is marked as required.
    engine::AssetType<Raiser>(registry, "KV_RewardAction_EventRaiser")
        .Base<KV_RewardAction>()
        .Field("atomEvent", &Raiser::atomEvent)
        .Field("atomEventWithAmount", &Raiser::atomEventWithAmount)
        .Field("atomEventWithAmountDouble", &Raiser::atomEventWithAmountDouble)
        .Field("icon", &Raiser::icon)
        .Field("amountString", &Raiser::amountString)
        .Field("localizedAmountString", &Raiser::localizedAmountString)
        .Check([](const Raiser& action) {
            // The localized string is optional, so an empty one is accepted before the format
            // check gets to see it.
            if (action.localizedAmountString.empty()) return std::string();
            const std::string why =
                Raiser::CheckLocalizedAmountString(action.localizedAmountString);
            // An empty reason has to stay empty, or the field prefix alone would turn a good asset
            // into an error. A reason such as "bad key" comes out as: field
            // "localizedAmountString": bad key.
            return why.empty() ? why : "field \"localizedAmountString\": " + why;
        });
    using Energy = KV_RewardAction_SetInfiniteEnergy;
    // All three durations are registered whatever the mode is, and no check here ties the mode to
    // the duration it goes with.
    engine::AssetType<Energy>(registry, "KV_RewardAction_SetInfiniteEnergy")
        .Base<KV_RewardAction>()
        .Field("infiniteEnergyRequest", &Energy::infiniteEnergyRequest)
        .Field("infiniteEnergyIcon", &Energy::infiniteEnergyIcon)
        .Field("mode", &Energy::mode)
        .Field("days", &Energy::days)
        .Field("hours", &Energy::hours)
        .Field("minutes", &Energy::minutes);

    // Generic rewards' callbacks are bound by scene builders; content names
    // calls only through onCollectAdvanced, whose methods must be registered
    // as callable.
    engine::RecordType<KV_Reward>(registry, "KV_Reward")
        .Field("type", &KV_Reward::type)
        .Field("action", &KV_Reward::action)
        .Field("amount", &KV_Reward::amount)
        .Field("onCollectAdvanced", &KV_Reward::onCollectAdvanced);
    engine::RecordType<KV_RewardBox>(registry, "KV_RewardBox")
        .Field("rewards", &KV_RewardBox::rewards);
    // Boxes are held in the pack as records, while the calendar refers to whole packs, which is
    // why CheckWeekPacks has to test for null.
    engine::AssetType<KV_RewardBoxPack>(registry, "KV_RewardBoxPack")
        .Field("boxes", &KV_RewardBoxPack::boxes);
    // Registered by name alone: the event has no fields for content to fill in.
    engine::AssetType<KV_RewardBoxEvent>(registry, "KV_RewardBoxEvent");

    using Calendar = KV_DailyAccessRewards;
    // The check is attached to the calendar rather than to KV_RewardBoxPack, because the minimum
    // length is a rule of the calendar; a pack used elsewhere may be shorter.
    engine::AssetType<Calendar>(registry, "KV_DailyAccessRewards")
        .Base<Utility::KV_ManagedAsset>()
        .Field("versionKey", &Calendar::versionKey)
        .Field("dayKey", &Calendar::dayKey)
        .Field("weekKey", &Calendar::weekKey)
        .Field("slotsKey", &Calendar::slotsKey)
        .Field("version", &Calendar::version)
        .Field("weekRewardPacks", &Calendar::weekRewardPacks)
        .Field("startFromLevel", &Calendar::startFromLevel)
        .Field("levelIndex", &Calendar::levelIndex)
        .Check(CheckWeekPacks);
}

}  // namespace Kelvane::Quests
