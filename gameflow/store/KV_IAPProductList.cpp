/*
 * Looks catalogue entries up by id or index and checks that their ids are usable.
 */
#include "gameflow/store/KV_IAPProductList.h"

#include <cassert>
#include <cstddef>
#include <unordered_set>

namespace Kelvane::Monetization::IAP {

KV_IAPProduct* KV_IAPProductList::GetProduct(std::string_view id) {
    for (KV_IAPProduct& product : products)
        if (product.id == id) return &product;
    return nullptr;
}

// Shares the search above; that search changes nothing, and the result is const again for the
// caller.
const KV_IAPProduct* KV_IAPProductList::GetProduct(std::string_view id) const {
    return const_cast<KV_IAPProductList*>(this)->GetProduct(id);
}

KV_IAPProduct& KV_IAPProductList::operator[](int32_t index) {
    assert(index >= 0 && index < Length());
    return products[static_cast<std::size_t>(index)];
}

std::string KV_IAPProductList::Check() const {
    // The views point into the products' own ids, which stay unchanged while this runs.
    std::unordered_set<std::string_view> seen;
    for (std::size_t i = 0; i < products.size(); ++i) {
        const std::string field = "field \"products[" + std::to_string(i) + "].id\": ";
        if (products[i].id.empty()) return field + "expected a store product id, found \"\"";
        // insert reports false for an id already seen: with ids "a", "b", "a" the message names
        // products[2].
        if (!seen.insert(products[i].id).second)
            return field + "the id \"" + products[i].id + "\" is used by an earlier product";
    }
    return {};
}

}  // namespace Kelvane::Monetization::IAP
