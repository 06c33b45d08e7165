#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Prefab.h"
#include "engine/services/Purchasing.h"
#include "framework/utility/KV_Dictionary.h"
#include "framework/values/KV_AtomReference.h"
#include "gameflow/rewards/KV_RewardBox.h"

namespace Kelvane::Monetization::IAP {

// The size of a product's banner on the store screen (KV_StoreBanner's
// BannerType; here so a product can name it without the screen's header).
enum class KV_StoreBannerType : int32_t { Small = 0, Medium = 1, Large = 2, Custom = 3 };

// One entry of the catalogue: what the store sells under `id`, how the
// store screen shows it and the reward box a purchase grants. A record of
// the catalogue asset; the store's product is bound to it when the in-app
// store comes up.
class KV_IAPProduct {
  public:
    // One condition for buying: the value source's value, turned over when
    // `inverse` is set.
    struct PurchaseCondition {
        KV_AtomBoolReference reference;
        bool inverse = false;

        bool Value() const { return reference.Value() != inverse; }
    };

    std::string id;
    engine::ProductType type = engine::ProductType::Consumable;
    bool showInStore = true;
    bool showRewardScreen = true;
    KV_StoreBannerType bannerType = KV_StoreBannerType::Small;
    // The banner of a Custom product: a template whose root holds a
    // KV_StoreBanner.
    engine::Prefab bannerTemplate;
    // Shown when the store gives no title.
    std::string title;
    // Sprite name of the banner's picture.
    std::string image;
    // Font material of the reward amounts on the banner; empty keeps the
    // banner's own.
    std::string amountMaterial;
    // Percent; shown as a sale when above 0.
    float discount = 0.0f;
    bool offerMark = false;
    Quests::KV_RewardBox rewards;
    std::vector<PurchaseCondition> purchaseConditions;
    // Free extra data for the game's own use.
    KV_Dictionary<std::string, std::string> otherData;

    // The store's product with this id; null until the in-app store is
    // initialised (and for a product the store does not sell).
    const std::shared_ptr<engine::StoreProduct>& Product() const { return product_; }
    void SetProduct(std::shared_ptr<engine::StoreProduct> product) {
        product_ = std::move(product);
    }

    // The store sells it, the player does not own it already (a consumable
    // can always be bought again) and every condition holds.
    bool CanBePurchased() const;
    // Not consumable and bought: the player owns it.
    bool Owned() const;

  private:
    std::shared_ptr<engine::StoreProduct> product_;
};

}  // namespace Kelvane::Monetization::IAP
