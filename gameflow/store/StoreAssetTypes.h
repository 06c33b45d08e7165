#pragma once

namespace engine {
class AssetRegistry;
}

namespace Kelvane::Monetization::IAP {

// Registers what content may author of the in-app store, after the rewards'
// types a product's box is made of: the catalogue asset
// "KV_IAPProductList" of "KV_IAPProduct" records (enums "ProductType" and
// "KV_StoreBanner.BannerType", the record "KV_IAPProduct.PurchaseCondition"
// and the text-to-text dictionary "KV_DictionaryStringString"), and the
// record "KV_IAPProductReference". The manager and the store screen are
// scene components wired by scene builders. Runs once per registry;
// RegisterGameflowAssetTypes calls it.
void RegisterStoreAssetTypes(engine::AssetRegistry& registry);

}  // namespace Kelvane::Monetization::IAP
