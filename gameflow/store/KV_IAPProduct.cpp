/*
 * Decides from the bound store product, its receipt and the catalogue entry's conditions whether
 * the entry can be bought or is already owned.
 */
#include "gameflow/store/KV_IAPProduct.h"

namespace Kelvane::Monetization::IAP {

bool KV_IAPProduct::CanBePurchased() const {
    if (!product_) return false;
    if (Owned()) return false;
    // An entry without conditions passes straight through; otherwise the first one that fails
    // settles it.
    for (const PurchaseCondition& condition : purchaseConditions)
        if (!condition.Value()) return false;
    return true;
}

bool KV_IAPProduct::Owned() const {
    return product_ && type != engine::ProductType::Consumable && product_->hasReceipt;
}

}  // namespace Kelvane::Monetization::IAP
