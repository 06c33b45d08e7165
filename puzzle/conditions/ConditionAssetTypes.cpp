/*
 * Binds the condition classes to the names and fields that content uses, and checks how a level
 * combines its win conditions. The phase name table serves both sides: registration reads it to
 * define the flags, and the check reads it to spell out mismatched orders in its message. Problems
 * are returned as text, with an empty string meaning that none was found.
 */
#include "puzzle/conditions/ConditionAssetTypes.h"

#include <cstdint>

#include "engine/assets/AssetRegistry.h"
#include "framework/values/KV_AtomTypes.h"
#include "puzzle/board/BoardAssetTypes.h"
#include "puzzle/conditions/LoseCondition.h"
#include "puzzle/conditions/LoseConditionVariable.h"
#include "puzzle/conditions/LoseCondition_Moves.h"
#include "puzzle/conditions/LoseCondition_RingLimit.h"
#include "puzzle/conditions/WinCondition_DestroyBricksOfType.h"
#include "puzzle/conditions/WinCondition_DestroyNBricksOfType.h"
#include "puzzle/conditions/WinCondition_DestroyObjectiveBricks.h"
#include "puzzle/conditions/WinCondition_Points.h"
#include "puzzle/rules/RuleAssetTypes.h"

namespace {

using Order = GameOverCondition::GameOverConditionOrder;
using Combine = GameOverCondition::GameOverConditionCombine;

// Table order is also the order of names in GameOverConditionOrderText.
// RegisterConditionAssetTypes passes the entries by index, so a new phase must be added there too.
constexpr engine::EnumName<Order> kOrderNames[] = {
    {"BeforeLoop", Order::BeforeLoop},
    {"OnLoop", Order::OnLoop},
    {"AfterLoop", Order::AfterLoop},
};

std::string Quoted(const GameOverCondition& condition) { return "\"" + condition.Name() + "\""; }

}  // namespace

// Tests each flag in turn: a value of 5 (1 + 4) gives "BeforeLoop|AfterLoop". Bits without a table
// entry are left out, so a value made only of those reads "none".
std::string GameOverConditionOrderText(Order order) {
    std::string text;
    const auto bits = static_cast<int32_t>(order);
    for (const engine::EnumName<Order>& flag : kOrderNames) {
        if ((bits & static_cast<int32_t>(flag.value)) == 0) continue;
        if (!text.empty()) text += "|";
        text += flag.name;
    }
    return text.empty() ? "none" : text;
}

std::string WinConditionsProblem(const std::vector<WinConditionWithAmount>& conditions,
                                 Combine combine) {
    // Runs before the combine test, so it holds for Or as well as And. The cast of a null
    // condition gives null, which passes over empty entries.
    for (const WinConditionWithAmount& entry : conditions)
        if (const auto* points = dynamic_cast<const WinCondition_Points*>(entry.condition.Get()))
            return "win condition " + Quoted(*points) +
                   " is a WinCondition_Points, which no level may use yet: the points do not "
                   "feed it";
    // With Or, conditions may sit at different phases, as one success is enough.
    if (combine != Combine::And) return {};

    const WinCondition* first = nullptr;
    bool differ = false;
    std::string listing;
    for (const WinConditionWithAmount& entry : conditions) {
        const WinCondition* condition = entry.condition.Get();
        if (condition == nullptr) continue;
        if (first == nullptr) first = condition;
        // Compares the whole flag set, not just an overlap: OnLoop (2) against OnLoop|AfterLoop
        // (6) differs, because the second is also checked at a phase where the first is not.
        // Comparing with the first condition alone is enough to find any difference.
        differ = differ || condition->Order() != first->Order();
        if (!listing.empty()) listing += ", ";
        // Conditions that agree are listed too, so the message shows the full set once a later one
        // differs.
        listing += Quoted(*condition) + " at " + GameOverConditionOrderText(condition->Order());
    }
    if (!differ) return {};
    return "win conditions combined with And must be checked at the same phases, found " + listing +
           "; give them the same order or combine them with Or";
}

void RegisterConditionAssetTypes(engine::AssetRegistry& registry) {
    // The conditions are rules; the kinds name brick kinds and the tower's
    // events, the move count is a value source.
    RegisterRuleAssetTypes(registry);
    // These calls come before BeginModule, so they run even when this module turns out to be
    // registered already and the function returns early.
    RegisterBoardAssetTypes(registry);
    Kelvane::RegisterAtomFrameworkTypes(registry);
    if (!registry.BeginModule("puzzle.conditions")) return;

    engine::RegisterFlags<Order>(registry, "GameOverConditionOrder",
                                 {kOrderNames[0], kOrderNames[1], kOrderNames[2]});
    engine::RegisterEnum<Combine>(registry, "GameOverConditionCombine",
                                  {{"And", Combine::And}, {"Or", Combine::Or}});

    engine::AssetType<GameOverCondition>(registry, "GameOverCondition")
        .Base<GameplayRule>()
        .Field("order", &GameOverCondition::order)
        .Required();
    engine::AssetType<LoseConditionVariable>(registry, "LoseConditionVariable");
    engine::AssetType<WinCondition>(registry, "WinCondition").Base<GameOverCondition>();
    // `variable` is not marked required; LoseCondition::CheckCondition skips the store when it is
    // unset.
    engine::AssetType<LoseCondition>(registry, "LoseCondition")
        .Base<GameOverCondition>()
        .Field("variable", &LoseCondition::variable);

    // The authored key "brickType" maps to the member `type`, so renaming the member does not
    // affect content.
    engine::AssetType<WinCondition_DestroyBricksOfType>(registry,
                                                        "WinCondition_DestroyBricksOfType")
        .Base<WinCondition>()
        .Field("brickType", &WinCondition_DestroyBricksOfType::type)
        .Required()
        .Field("objectiveBricksOnly", &WinCondition_DestroyBricksOfType::objectiveBricksOnly);
    // Unlike in the kind above, "brickType" is not required here, and "anyType" sits beside it;
    // the required field is the event "onBrickDestroyed".
    engine::AssetType<WinCondition_DestroyNBricksOfType>(registry,
                                                         "WinCondition_DestroyNBricksOfType")
        .Base<WinCondition>()
        .Field("anyType", &WinCondition_DestroyNBricksOfType::anyType)
        .Field("brickType", &WinCondition_DestroyNBricksOfType::type)
        .Field("onBrickDestroyed", &WinCondition_DestroyNBricksOfType::onBrickDestroyed)
        .Required();
    engine::AssetType<WinCondition_DestroyObjectiveBricks>(registry,
                                                           "WinCondition_DestroyObjectiveBricks")
        .Base<WinCondition>()
        .Field("normalType", &WinCondition_DestroyObjectiveBricks::normalType);
    // The kind is registered even though WinConditionsProblem reports any level that lists it.
    engine::AssetType<WinCondition_Points>(registry, "WinCondition_Points").Base<WinCondition>();
    engine::AssetType<LoseCondition_Moves>(registry, "LoseCondition_Moves")
        .Base<LoseCondition>()
        .Field("moves", &LoseCondition_Moves::moves);
    engine::AssetType<LoseCondition_RingLimit>(registry, "LoseCondition_RingLimit")
        .Base<LoseCondition>();

    // "amount" stays optional because RequiresAmount tells, per condition, whether the level must
    // give one.
    engine::RecordType<WinConditionWithAmount>(registry, "WinConditionWithAmount")
        .Field("condition", &WinConditionWithAmount::condition)
        .Required()
        .Field("amount", &WinConditionWithAmount::amount);
    engine::RecordType<LoseConditionWithAmount>(registry, "LoseConditionWithAmount")
        .Field("condition", &LoseConditionWithAmount::condition)
        .Required()
        .Field("amount", &LoseConditionWithAmount::amount);
}
