#include "gameflow/economy/EconomyAssetTypes.h"

#include "engine/assets/AssetRegistry.h"
#include "engine/atoms/AtomAssetTypes.h"
#include "gameflow/economy/KV_Currency.h"

namespace Kelvane::Economy {

void RegisterEconomyAssetTypes(engine::AssetRegistry& registry) {
    engine::RegisterAtomAssetTypes(registry);
    if (!registry.BeginModule("gameflow.economy")) return;
    engine::AssetType<KV_CurrencyTransactionEvent>(registry, "KV_CurrencyTransactionEvent");
    engine::AssetType<KV_Currency>(registry, "KV_Currency")
        .Base<engine::DoubleVariable>()
        .Field("key", &KV_Currency::key)
        .Field("versionKey", &KV_Currency::versionKey)
        .Field("showLogs", &KV_Currency::showLogs)
        .Field("startAmount", &KV_Currency::startAmount)
        .Field("integerValues", &KV_Currency::integerValues)
        .Field("onAmountChangedEvent", &KV_Currency::onAmountChangedEvent)
        .Field("onEarnedEvent", &KV_Currency::onEarnedEvent)
        .Field("onSpentEvent", &KV_Currency::onSpentEvent)
        .Field("onInsufficientAmountEvent", &KV_Currency::onInsufficientAmountEvent);
}

}  // namespace Kelvane::Economy
