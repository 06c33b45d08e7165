#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/atoms/Atoms.h"
#include "engine/core/Connection.h"
#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "gameflow/store/KV_IAPProduct.h"
#include "gameflow/store/KV_IAPProductReference.h"

namespace Kelvane::Monetization::IAP {

// One product on the store screen: its title, picture, sale and offer
// marks, rewards and a buy button reading the price, "Owned" or
// "Unavailable". The store screen makes one per product from a template and
// calls Init; a banner standing alone in a scene binds itself to
// productReference with autoInitialize.
//
// While enabled it hears its purchaseButton's clicks (RequestPurchase).
// There are no localised string tables yet: the localised texts, when set,
// are shown as authored. Scene builders set the fields before the object
// wakes.
class KV_StoreBanner : public engine::Behaviour {
  public:
    using BannerType = KV_StoreBannerType;

    struct RewardSlot {
        engine::Ref<engine::GameObject> root;
        engine::Ref<engine::ui::Image> icon;
        engine::Ref<engine::ui::Text> amount;
    };

    engine::Ref<engine::StringEvent> purchaseRequest;
    bool autoInitialize = false;
    KV_IAPProductReference productReference;
    // Banners of this kind that share one row of the store screen.
    int32_t elementsPerRow = 1;
    engine::Ref<engine::ui::Image> panelImage;
    bool useStoreTitle = true;
    engine::Ref<engine::ui::Text> title;
    engine::Ref<engine::GameObject> offerMark;
    engine::Ref<engine::GameObject> saleMark;
    engine::Ref<engine::ui::Text> saleText;
    engine::Ref<engine::ui::Button> purchaseButton;
    engine::Ref<engine::ui::Text> purchaseButtonText;
    std::string ownedString = "Owned";
    std::string ownedLocalizedString;
    std::string unavailableString = "Unavailable";
    std::string unavailableLocalizedString;
    std::string saleString = "SALE";
    std::string saleLocalizedString;
    std::vector<RewardSlot> slots;
    // The bound product's id, and a copy of the product (its store product
    // is shared, so ownership and prices read as the store has them).
    std::string id;
    std::optional<KV_IAPProduct> product;

    // Binds the banner to `product` and shows it.
    void Init(const KV_IAPProduct& product);
    // Shows the bound product again (after a purchase).
    void Refresh();
    // Raises purchaseRequest with the id.
    void RequestPurchase();
    bool CanBePurchased() const { return product.has_value() && product->CanBePurchased(); }
    int32_t ElementsPerRow() const { return elementsPerRow; }
    const std::string& OwnedString() const {
        return ownedLocalizedString.empty() ? ownedString : ownedLocalizedString;
    }
    const std::string& UnavailableString() const {
        return unavailableLocalizedString.empty() ? unavailableString : unavailableLocalizedString;
    }
    const std::string& SaleString() const {
        return saleLocalizedString.empty() ? saleString : saleLocalizedString;
    }

    // "Coins (My Game)" is shown as "Coins ": the store's titles carry the
    // app's name in parentheses.
    static std::string CutStoreTitle(const std::string& storeTitle);

  protected:
    // Called at the end of every Init, for banners that show more.
    virtual void OnInit(const KV_IAPProduct& boundProduct) { (void)boundProduct; }

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

  private:
    void InitFromReference();
    void ShowSlots(const KV_IAPProduct& boundProduct);

    // The button's click, from OnEnable to OnDisable.
    engine::Connections listening_;
    // A stand-alone banner waiting for the in-app store to come up.
    engine::Connection waitingForStore_;
};

}  // namespace Kelvane::Monetization::IAP
