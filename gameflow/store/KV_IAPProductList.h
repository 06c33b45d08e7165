#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Asset.h"
#include "gameflow/store/KV_IAPProduct.h"

namespace Kelvane::Monetization::IAP {

// The catalogue of in-app products, authored in content. It outlives the
// scenes, so the products' bound store products and a purchase answered
// after a scene change find the same entries.
class KV_IAPProductList : public engine::Asset {
  public:
    std::vector<KV_IAPProduct> products;

    // The first product with that id, or nullptr.
    KV_IAPProduct* GetProduct(std::string_view id);
    const KV_IAPProduct* GetProduct(std::string_view id) const;
    // `index` must be below Length().
    KV_IAPProduct& operator[](int32_t index);
    int32_t Length() const { return static_cast<int32_t>(products.size()); }

    // Why the catalogue cannot be used, or empty: every product needs an id,
    // and no two the same one (the store would sell them as one).
    std::string Check() const;
};

}  // namespace Kelvane::Monetization::IAP
