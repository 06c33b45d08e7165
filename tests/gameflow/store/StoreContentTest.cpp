// The catalogue as content authors it, the shipped one among it.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetRegistry.h"
#include "engine/atoms/Atoms.h"
#include "engine/core/Log.h"
#include "gameflow/GameflowAssetTypes.h"
#include "gameflow/store/KV_IAPProductList.h"
#include "tests/support/TestRuntime.h"

namespace {

using Kelvane::Monetization::IAP::KV_IAPProduct;
using Kelvane::Monetization::IAP::KV_IAPProductList;
using Kelvane::Monetization::IAP::KV_StoreBannerType;

// A file that can't be opened gives an empty string and no error, so a wrong path shows up later,
// in the load result.
std::string Read(const std::string& relative) {
    std::ifstream in(std::string(TOWER_CONTENT_DIR) + "/" + relative);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Member order matters: options_ keeps a pointer to registry_, so the registry is declared first
// and outlives it.
class StoreContent : public ::testing::Test {
  protected:
    StoreContent() {
        Kelvane::LevelManagement::RegisterGameflowAssetTypes(registry_);
        options_.types = &registry_;
    }
    // Loads the given store text in one call with the shipped state, economy and rewards files, so
    // its references to assets in them can be resolved.
    engine::LoadResult Load(const std::string& store) {
        return database_.LoadFiles({{"game/state.json", Read("game/state.json")},
                                    {"gameflow/economy.json", Read("gameflow/economy.json")},
                                    {"gameflow/rewards.json", Read("gameflow/rewards.json")},
                                    {"gameflow/store.json", store}},
                                   options_);
    }

    testing_support::TestRuntime rt_;
    engine::AssetRegistry registry_;
    engine::LoadOptions options_;
    engine::AssetDatabase database_;
};

TEST_F(StoreContent, ShippedCatalogueSellsBoxesOfCoinsAndEnergy) {
    const engine::LoadResult result = Load(Read("gameflow/store.json"));
    // The message is evaluated only when the assertion fails, so front() isn't called on the empty
    // error list of a good load.
    ASSERT_TRUE(result.Ok()) << result.errors.front();
    const KV_IAPProductList* list = database_.Find<KV_IAPProductList>("StoreProducts").Get();
    ASSERT_NE(list, nullptr);
    // A lower bound, so the shipped catalogue can grow without a change here.
    ASSERT_GE(list->Length(), 3);
    for (const KV_IAPProduct& product : list->products) {
        SCOPED_TRACE(product.id);
        EXPECT_GT(product.rewards.Length(), 0);
        EXPECT_FALSE(product.title.empty());
    }
    const KV_IAPProduct* starter = list->GetProduct("starter_pack");
    ASSERT_NE(starter, nullptr);
    EXPECT_EQ(starter->type, engine::ProductType::NonConsumable);
    EXPECT_EQ(starter->bannerType, KV_StoreBannerType::Large);
    EXPECT_EQ(starter->rewards[0].AmountString(), "x2K");
    // Asserted first because the next line dereferences the pointer.
    ASSERT_NE(starter->otherData.Find("analyticsName"), nullptr);
    EXPECT_EQ(*starter->otherData.Find("analyticsName"), "starter");
    EXPECT_NE(database_.Find<engine::StringEvent>("PurchaseRequest").Get(), nullptr);
    EXPECT_NE(database_.Find<engine::VoidEvent>("IAPInitialized").Get(), nullptr);
}

// products is the JSON array put into the test's list, and message a fragment that the first
// reported error must contain.
struct BadCatalogue {
    const char* name;
    const char* products;
    const char* message;
};

TEST_F(StoreContent, RejectsCataloguesTheStoreCannotSell) {
    const BadCatalogue cases[] = {
        {"MissingId", R"([ { "title": "x" } ])", "\"products[0].id\""},
        {"EmptyId", R"([ { "id": "" } ])", "expected a store product id"},
        {"RepeatedId", R"([ { "id": "a" }, { "id": "a" } ])",
         "the id \"a\" is used by an earlier product"},
        {"CustomWithoutTemplate", R"([ { "id": "a", "bannerType": "Custom" } ])",
         "a Custom banner needs a template"},
        {"UnknownType", R"([ { "id": "a", "type": "Rental" } ])", "\"products[0].type\""},
    };
    engine::LogCapture quiet;
    for (const BadCatalogue& c : cases) {
        SCOPED_TRACE(c.name);
        // A new database for each case lets them share the list name "C" without one case's result
        // reaching the next.
        engine::AssetDatabase fresh;
        const std::string json = std::string(R"([{ "type": "KV_IAPProductList", "name": "C", )") +
                                 "\"products\": " + c.products + " }]";
        const engine::LoadResult result = fresh.LoadFiles({{"store.json", json}}, options_);
        // front() below needs at least one error, hence the assertion. A case that loads stops the
        // whole test, so the cases after it aren't run.
        ASSERT_FALSE(result.Ok());
        EXPECT_NE(result.errors.front().find(c.message), std::string::npos)
            << result.errors.front();
        // A rejected catalogue must not stay behind half loaded: the lookup has to come back
        // empty.
        EXPECT_EQ(fresh.Find<KV_IAPProductList>("C").Get(), nullptr);
    }
}

}  // namespace
