#pragma once

#include <string>
#include <vector>

#include "engine/atoms/Atoms.h"
#include "engine/core/Connection.h"
#include "engine/core/Object.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Graphic.h"
#include "gameflow/panels/KV_UI_Panel.h"
#include "gameflow/store/KV_IAPManager.h"
#include "gameflow/store/KV_IAPProductList.h"
#include "gameflow/store/KV_StoreBanner.h"
#include "gameflow/store/KV_StoreLabel.h"

namespace Kelvane::Monetization::IAP {

// The store screen: the catalogue's products shown in the store, as
// banners in catalogue order under contentRoot, with section labels at set
// places. Banners of a kind with more than one per row share horizontal
// rows (made from horizontalLayoutTemplate). It fills itself once the
// in-app store is up, shows every purchase's effect (an owned product's
// button reads "Owned"), and shows why a purchase granted nothing in
// failureText.
//
// From Awake to OnDestroy it hears onIapInitialized, the manager's
// ProductPurchased and PurchaseFailed. Templates are prefabs whose root
// holds a KV_StoreBanner, a KV_StoreLabel, or (the row) anything. Scene
// builders set the fields before the object wakes.
class KV_Store : public UI::KV_UI_Panel {
  public:
    engine::Ref<KV_IAPProductList> productList;
    engine::Prefab horizontalLayoutTemplate;
    engine::Prefab smallBannerTemplate;
    engine::Prefab mediumBannerTemplate;
    engine::Prefab largeBannerTemplate;
    engine::Ref<engine::Transform> contentRoot;
    bool hideUnavailableBanners = false;
    engine::Prefab labelTemplate;
    std::vector<KV_StoreLabelData> labelData;
    engine::Ref<engine::VoidEvent> onIapInitialized;
    // Optional: where a failed purchase is explained to the player.
    engine::Ref<engine::ui::Text> failureText;
    std::string failureString = "Purchase failed";
    std::vector<engine::Ref<KV_StoreBanner>> banners;
    std::vector<engine::Ref<KV_StoreLabel>> labels;

    // Fills contentRoot from the catalogue (nothing without either).
    void Init();
    // Destroys what contentRoot holds (at the end of the frame) and forgets
    // the banners and labels.
    void Clear();
    // Shows every banner and label again.
    void Refresh();
    // The template for the product's banner type (the product's own for
    // Custom).
    engine::Prefab GetBannerTemplate(const KV_IAPProduct& product) const;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void OnProductPurchased(const KV_IAPManager::ProductPurchasedEventArgs& args);
    void OnPurchaseFailed(const KV_IAPManager::PurchaseFailedEventArgs& args);
    void MakeLabel(const KV_StoreLabelData& data, engine::Transform& root);

    // The store's and the manager's events, from Awake to OnDestroy.
    engine::Connections storeListening_;
};

}  // namespace Kelvane::Monetization::IAP
