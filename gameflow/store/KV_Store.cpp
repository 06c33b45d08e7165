/*
 * Builds the store screen from the catalogue and keeps it in step with purchases. Awake empties
 * contentRoot, then fills it at once or when onIapInitialized is raised. Init makes the objects
 * and records them in banners and labels; Refresh later walks those two lists and makes nothing
 * new. Init can run repeatedly, because it clears the previous content before building.
 */
#include "gameflow/store/KV_Store.h"

#include <cstddef>
#include <cstdint>

#include "engine/core/Delegate.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"

namespace Kelvane::Monetization::IAP {

void KV_Store::Awake() {
    Clear();
    // When the in-app store came up before this screen woke, its event may already have passed, so
    // the state is asked for directly. Should the event still arrive, Init rebuilds and nothing is
    // shown twice.
    if (KV_IAPManager::Initialized()) Init();
    storeListening_ += engine::ConnectIfPresent<&KV_Store::Init>(onIapInitialized, this);
    storeListening_ += KV_IAPManager::ProductPurchased().Connect(
        engine::Delegate<const KV_IAPManager::ProductPurchasedEventArgs&>::Member<
            &KV_Store::OnProductPurchased>(this));
    storeListening_ += KV_IAPManager::PurchaseFailed().Connect(
        engine::Delegate<const KV_IAPManager::PurchaseFailedEventArgs&>::Member<
            &KV_Store::OnPurchaseFailed>(this));
}

void KV_Store::OnDestroy() { storeListening_.Clear(); }

// The arguments are not needed: one purchase can change the conditions of other products too, so
// every banner is shown again. An earlier failure message is removed first.
void KV_Store::OnProductPurchased(const KV_IAPManager::ProductPurchasedEventArgs& args) {
    (void)args;
    if (engine::ui::Text* text = failureText.Get()) text->text.clear();
    Refresh();
}

// With the default failureString and the reason "declined" this reads "Purchase failed: declined".
// The banners stay as they are, since nothing was granted.
void KV_Store::OnPurchaseFailed(const KV_IAPManager::PurchaseFailedEventArgs& args) {
    if (engine::ui::Text* text = failureText.Get()) text->text = failureString + ": " + args.reason;
}

void KV_Store::Clear() {
    if (engine::Transform* root = contentRoot.Get()) {
        engine::SceneManager& scenes = engine::SceneManager::Current();
        // Destruction waits for the end of the frame, so the child count holds still while the
        // index climbs. Destroying at once here would shift the children and skip some.
        for (std::size_t i = 0; i < root->ChildCount(); ++i)
            scenes.Destroy(&root->GetChild(i).GetGameObject());
    }
    banners.clear();
    labels.clear();
}

engine::Prefab KV_Store::GetBannerTemplate(const KV_IAPProduct& product) const {
    switch (product.bannerType) {
        case KV_StoreBannerType::Small:
            return smallBannerTemplate;
        case KV_StoreBannerType::Medium:
            return mediumBannerTemplate;
        case KV_StoreBannerType::Large:
            return largeBannerTemplate;
        case KV_StoreBannerType::Custom:
            return product.bannerTemplate;
    }
    // Reached only by a bannerType value outside the enum.
    return smallBannerTemplate;
}

// The label is added under root when this is called, so the moment of the call within Init decides
// its place among the banners.
void KV_Store::MakeLabel(const KV_StoreLabelData& data, engine::Transform& root) {
    KV_StoreLabel* label = engine::Instantiate<KV_StoreLabel>(labelTemplate, &root);
    if (label == nullptr) {
        engine::Log::Warning("KV_Store '" + GetGameObject().Name() + "': the label template \"" +
                             labelTemplate.Name() + "\" gives no KV_StoreLabel");
        return;
    }
    label->Init(data);
    labels.emplace_back(*label);
}

void KV_Store::Init() {
    KV_IAPProductList* list = productList.Get();
    engine::Transform* root = contentRoot.Get();
    if (list == nullptr || root == nullptr) return;
    Clear();

    const int32_t count = list->Length();
    engine::Ref<engine::Transform> row;
    float fill = 0.0f;
    for (int32_t i = 0; i < count; ++i) {
        // Runs before the showInStore test, so a label keeps its place even when the product at
        // its index is hidden. With three products, insertIndex 1 lands before the second; 3 or
        // more is left to the loop at the end.
        for (const KV_StoreLabelData& data : labelData)
            if (data.insertIndex == i) MakeLabel(data, *root);

        const KV_IAPProduct& product = (*list)[i];
        if (!product.showInStore) continue;
        const engine::Prefab bannerTemplate = GetBannerTemplate(product);
        engine::GameObject* object = engine::Instantiate(bannerTemplate, root);
        if (object == nullptr) continue;  // the scene manager logged the name
        KV_StoreBanner* banner = object->GetComponent<KV_StoreBanner>();
        if (banner == nullptr) {
            engine::Log::Warning("KV_Store '" + GetGameObject().Name() +
                                 "': the banner template \"" + bannerTemplate.Name() +
                                 "\" has no KV_StoreBanner; \"" + product.id + "\" is not shown");
            // The object already hangs under contentRoot, so leaving it there would show an
            // unbound template.
            engine::SceneManager::Current().Destroy(object);
            continue;
        }
        // The banner is made first, as its template says how many share a
        // row; it then moves into the row, which takes its place.
        const int32_t perRow = banner->ElementsPerRow();
        // A banner takes 1/perRow of a row. With three per row, fill grows to about 0.333, 0.667
        // and 1.0, and the fourth banner would reach 1.333 and opens a new row. The extra 0.001
        // absorbs float rounding, so that the third still fits. Kinds can mix: a half and a third
        // make 0.833, and another third no longer fits.
        if (perRow > 1) {
            const float share = 1.0f / static_cast<float>(perRow);
            if (row.Get() == nullptr || fill + share > 1.001f) {
                engine::GameObject* made = engine::Instantiate(horizontalLayoutTemplate, root);
                row = made != nullptr ? engine::Ref<engine::Transform>(made->GetTransform())
                                      : engine::Ref<engine::Transform>();
                fill = 0.0f;
            }
            // Without a row object the banner stays directly under contentRoot, and the next
            // sharing banner tries to make a row again.
            if (engine::Transform* open = row.Get()) object->GetTransform().SetParent(open, false);
            fill += share;
        }
        // Must come before the CanBePurchased test below, which reads the product copy that Init
        // stores.
        banner->Init(product);
        banners.emplace_back(*banner);
        // Hidden rather than destroyed, and kept in banners, so Refresh can bring it back once its
        // conditions hold.
        if (hideUnavailableBanners && !banner->CanBePurchased()) object->SetActive(false);
    }
    for (const KV_StoreLabelData& data : labelData)
        if (data.insertIndex >= count) MakeLabel(data, *root);
}

void KV_Store::Refresh() {
    for (std::size_t i = banners.size(); i-- > 0;) {
        KV_StoreBanner* banner = banners[i].Get();
        if (banner == nullptr) continue;
        banner->Refresh();
        banner->GetGameObject().SetActive(!hideUnavailableBanners || banner->CanBePurchased());
    }
    for (std::size_t i = labels.size(); i-- > 0;)
        if (KV_StoreLabel* label = labels[i].Get()) label->Refresh();
}

}  // namespace Kelvane::Monetization::IAP
