/*
 * Shows one catalogue product and passes on clicks of its buy button. The store screen calls Init
 * directly, while a stand-alone banner gets there from Start through InitFromReference, at once or
 * when the in-app store comes up. Init stores a copy of the product, which Refresh and
 * CanBePurchased read afterwards. Until Init has run, Refresh does nothing.
 */
#include "gameflow/store/KV_StoreBanner.h"

#include <cstddef>

#include "engine/core/Delegate.h"
#include "engine/core/Log.h"
#include "engine/text/Culture.h"
#include "engine/text/NumberFormat.h"
#include "gameflow/store/KV_IAPManager.h"

namespace Kelvane::Monetization::IAP {

std::string KV_StoreBanner::CutStoreTitle(const std::string& storeTitle) {
    // Without a parenthesis find gives npos, and substr then returns the whole title.
    return storeTitle.substr(0, storeTitle.find('('));
}

void KV_StoreBanner::OnEnable() {
    if (engine::ui::Button* button = purchaseButton.Get())
        listening_ += button->onClick.Connect(
            engine::Delegate<>::Member<&KV_StoreBanner::RequestPurchase>(this));
}

// Pairs with OnEnable: if the connection stayed, each further enabling would add another and one
// click would raise several requests.
void KV_StoreBanner::OnDisable() { listening_.Clear(); }

void KV_StoreBanner::Start() {
    if (!autoInitialize) return;
    // The announcement is not awaited when the store is already up, as it may have passed before
    // this banner started.
    if (KV_IAPManager::Initialized()) {
        InitFromReference();
        return;
    }
    waitingForStore_ = KV_IAPManager::IAPManagerInitialized().Connect(
        engine::Delegate<>::Member<&KV_StoreBanner::InitFromReference>(this));
}

void KV_StoreBanner::InitFromReference() {
    // Ends the wait, so a later announcement does not bind the banner again.
    waitingForStore_.Reset();
    const KV_IAPProduct* referenced = productReference.Product();
    if (referenced == nullptr) {
        engine::Log::Warning("KV_StoreBanner '" + GetGameObject().Name() +
                             "': its catalogue has no product \"" + productReference.id + "\"");
        return;
    }
    Init(*referenced);
}

void KV_StoreBanner::Init(const KV_IAPProduct& boundProduct) {
    // Copied first: `boundProduct` may be this banner's own copy (Refresh).
    KV_IAPProduct bound = boundProduct;
    id = bound.id;
    product = bound;
    // Stays valid throughout Init because the local copy shares ownership of the store product.
    const engine::StoreProduct* storeProduct = bound.Product().get();

    if (engine::ui::Text* titleText = title.Get()) {
        // The catalogue's title is the fallback, replaced only when the store gives one that is
        // not empty.
        titleText->text = bound.title;
        if (useStoreTitle && storeProduct != nullptr && !storeProduct->localizedTitle.empty())
            titleText->text = CutStoreTitle(storeProduct->localizedTitle);
    }
    // A product without an image keeps the picture the template came with.
    if (engine::ui::Image* picture = panelImage.Get(); picture != nullptr && !bound.image.empty())
        picture->sprite = bound.image;
    if (engine::GameObject* mark = offerMark.Get()) mark->SetActive(bound.offerMark);
    if (engine::GameObject* mark = saleMark.Get()) mark->SetActive(bound.discount > 0.0f);
    // Written whatever the discount is; only saleMark depends on it being above 0. A discount of
    // 12.5 puts the sale text on one line and the number with "%" below, using the current
    // culture's decimal mark.
    if (engine::ui::Text* sale = saleText.Get())
        sale->text = SaleString() + "\n\r" +
                     engine::ToString(bound.discount, {}, engine::CurrentCulture()) + "%";

    // True only when a store product is bound, which is what lets the price branch below use
    // storeProduct without a null test. Owned is asked first, since an owned product is not
    // purchasable either and would otherwise read as unavailable.
    const bool purchasable = bound.CanBePurchased();
    if (engine::ui::Button* button = purchaseButton.Get()) button->interactable = purchasable;
    if (engine::ui::Text* buttonText = purchaseButtonText.Get()) {
        if (bound.Owned())
            buttonText->text = OwnedString();
        else if (purchasable)
            buttonText->text = storeProduct->localizedPriceString;
        else
            buttonText->text = UnavailableString();
    }
    ShowSlots(bound);
    OnInit(bound);
}

void KV_StoreBanner::ShowSlots(const KV_IAPProduct& boundProduct) {
    const Quests::KV_RewardBox& box = boundProduct.rewards;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const RewardSlot& slot = slots[i];
        // With three slots and two rewards, slots 0 and 1 are filled and slot 2 is hidden and
        // emptied. Rewards beyond the last slot are not displayed. The reward is indexed only when
        // shown, which keeps the index in range.
        const bool shown = static_cast<int32_t>(i) < box.Length();
        if (engine::GameObject* root = slot.root.Get()) root->SetActive(shown);
        const Quests::KV_Reward* reward = shown ? &box.rewards[i] : nullptr;
        if (engine::ui::Image* icon = slot.icon.Get()) {
            icon->SetEnabled(shown);
            icon->sprite = shown ? reward->Icon() : std::string();
        }
        if (engine::ui::Text* amount = slot.amount.Get()) {
            amount->text = shown ? reward->AmountString() : std::string();
            if (shown && !boundProduct.amountMaterial.empty())
                amount->fontMaterial = boundProduct.amountMaterial;
        }
    }
}

void KV_StoreBanner::Refresh() {
    if (product) Init(*product);
}

// Starts no purchase itself: it raises the id stored by Init, and does nothing when no event is
// set.
void KV_StoreBanner::RequestPurchase() {
    if (engine::StringEvent* request = purchaseRequest.Get()) request->Raise(id);
}

}  // namespace Kelvane::Monetization::IAP
