/*
 * Describes the store's authored data to the asset registry, tying names used in content to C++
 * enum values and members. The rewards' registration runs first, then a module guard decides
 * whether the store's own types are added. Enums, the dictionary and the condition record go in
 * ahead of the product record, and the product ahead of the list asset. Rules that cross fields
 * are attached as checks that return text.
 */
#include "gameflow/store/StoreAssetTypes.h"

#include <string>

#include "engine/assets/AssetRegistry.h"
#include "framework/utility/KV_Dictionary.h"
#include "gameflow/rewards/RewardsAssetTypes.h"
#include "gameflow/store/KV_IAPProduct.h"
#include "gameflow/store/KV_IAPProductList.h"
#include "gameflow/store/KV_IAPProductReference.h"

namespace Kelvane::Monetization::IAP {

void RegisterStoreAssetTypes(engine::AssetRegistry& registry) {
    // Comes before the guard, so it is reached on every call, even when the store's module is
    // turned away on the next line.
    Quests::RegisterRewardsAssetTypes(registry);
    if (!registry.BeginModule("gameflow.store")) return;

    engine::RegisterEnum<engine::ProductType>(
        registry, "ProductType",
        {{"Consumable", engine::ProductType::Consumable},
         {"NonConsumable", engine::ProductType::NonConsumable},
         {"Subscription", engine::ProductType::Subscription}});
    engine::RegisterEnum<KV_StoreBannerType>(registry, "KV_StoreBanner.BannerType",
                                             {{"Small", KV_StoreBannerType::Small},
                                              {"Medium", KV_StoreBannerType::Medium},
                                              {"Large", KV_StoreBannerType::Large},
                                              {"Custom", KV_StoreBannerType::Custom}});
    RegisterDictionaryType<std::string, std::string>(registry, "KV_DictionaryStringString");

    using Condition = KV_IAPProduct::PurchaseCondition;
    // PurchaseCondition is nested in KV_IAPProduct, and its registered name carries the outer
    // type's name too.
    engine::RecordType<Condition>(registry, "KV_IAPProduct.PurchaseCondition")
        .Field("reference", &Condition::reference)
        .Field("inverse", &Condition::inverse);
    // Only id is marked Required. The check returns an empty string for a product it accepts and a
    // message otherwise: a Small banner with no bannerTemplate passes, a Custom one with none gets
    // the message.
    engine::RecordType<KV_IAPProduct>(registry, "KV_IAPProduct")
        .Field("id", &KV_IAPProduct::id)
        .Required()
        .Field("type", &KV_IAPProduct::type)
        .Field("showInStore", &KV_IAPProduct::showInStore)
        .Field("showRewardScreen", &KV_IAPProduct::showRewardScreen)
        .Field("bannerType", &KV_IAPProduct::bannerType)
        .Field("bannerTemplate", &KV_IAPProduct::bannerTemplate)
        .Field("title", &KV_IAPProduct::title)
        .Field("image", &KV_IAPProduct::image)
        .Field("amountMaterial", &KV_IAPProduct::amountMaterial)
        .Field("discount", &KV_IAPProduct::discount)
        .Field("offerMark", &KV_IAPProduct::offerMark)
        .Field("rewards", &KV_IAPProduct::rewards)
        .Field("purchaseConditions", &KV_IAPProduct::purchaseConditions)
        .Field("otherData", &KV_IAPProduct::otherData)
        .Check([](const KV_IAPProduct& product) -> std::string {
            // A Custom banner is made from the product's own template.
            if (product.bannerType == KV_StoreBannerType::Custom && !product.bannerTemplate.IsSet())
                return "field \"bannerTemplate\": a Custom banner needs a template, found null";
            return {};
        });
    // The lambda only forwards, so the rule for a whole list is kept in KV_IAPProductList::Check.
    engine::AssetType<KV_IAPProductList>(registry, "KV_IAPProductList")
        .Field("products", &KV_IAPProductList::products)
        .Check([](const KV_IAPProductList& list) { return list.Check(); });

    engine::RecordType<KV_IAPProductReference>(registry, "KV_IAPProductReference")
        .Field("list", &KV_IAPProductReference::list)
        .Field("id", &KV_IAPProductReference::id);
}

}  // namespace Kelvane::Monetization::IAP
