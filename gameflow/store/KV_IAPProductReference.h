#pragma once

#include <string>

#include "engine/core/Object.h"
#include "gameflow/store/KV_IAPProductList.h"

// A product named by its catalogue and id, for a banner that stands alone
// in a scene.
class KV_IAPProductReference {
  public:
    engine::Ref<Kelvane::Monetization::IAP::KV_IAPProductList> list;
    std::string id;

    // The list's product with the id, or nullptr (also without a list).
    Kelvane::Monetization::IAP::KV_IAPProduct* Product() const {
        auto* catalogue = list.Get();
        return catalogue != nullptr ? catalogue->GetProduct(id) : nullptr;
    }
};
