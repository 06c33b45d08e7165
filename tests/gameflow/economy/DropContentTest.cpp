// Drop events, drop animations and a currency's drop wiring as content
// authors them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetRegistry.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "framework/pools/KV_PoolObject.h"
#include "gameflow/GameflowAssetTypes.h"
#include "gameflow/economy/KV_Currency.h"
#include "gameflow/economy/KV_Drop.h"
#include "gameflow/economy/KV_DropAnimationBounce.h"
#include "gameflow/economy/KV_DropAnimationScale.h"
#include "gameflow/economy/KV_DropSpawnData.h"
#include "tests/support/SceneTestKit.h"
#include "tests/support/TempDataDir.h"

namespace {

using Kelvane::Economy::KV_Currency;
using Kelvane::Economy::KV_DropAnimationBounce;
using Kelvane::Economy::KV_DropAnimationScale;
using Kelvane::Economy::KV_DropEvent;
using Kelvane::Economy::KV_DropSpawnDataEvent;

// Loads content into a database of its own, with the gameflow types registered in a local
// registry. Members are destroyed in reverse order: the database goes first, then the options,
// then the registry they point at, and the data folder outlasts the runtime that uses it.
class DropContent : public ::testing::Test {
  protected:
    DropContent() {
        dir_.UseIn(runtime_.Runtime());
        // The JSON names this template, and a currency naming an unregistered one is rejected, so
        // it has to be registered before any load.
        engine::Prefab::Register("CoinDrop", []() -> engine::GameObject& {
            return engine::GameObject::Create("CoinDrop");
        });
        Kelvane::LevelManagement::RegisterGameflowAssetTypes(registry_);
        // The options hold only a pointer, so the registry has to live as long as any load that
        // uses them.
        options_.types = &registry_;
    }
    // Hands the loader one in-memory file. Repeated calls share the same database, so a second
    // load meets whatever the first one left there.
    engine::LoadResult Load(const std::string& json) {
        return database_.LoadFiles({{"drops.json", json}}, options_);
    }

    engine::LogCapture logs_;
    testing_support::TempDataDir dir_;
    testing_support::SceneRuntime runtime_;
    engine::AssetRegistry registry_;
    engine::LoadOptions options_;
    engine::AssetDatabase database_;
};

TEST_F(DropContent, EventsAnimationsAndACurrencysDropsLoadByName) {
    ASSERT_TRUE(registry_.CheckComplete().empty());
    // The sample mixes the accepted spellings: an enum by name and by number, a mask as a list of
    // layers and as a plain integer, and curve keys out of time order. "Defaults" sets no fields,
    // so it shows what the type itself supplies.
    const engine::LoadResult result = Load(R"([
        {"type": "KV_DropSpawnDataEvent", "name": "SpawnDrop"},
        {"type": "KV_DropEvent", "name": "DropLanded"},
        {"type": "KV_PoolObject", "name": "CoinDrops", "template": "CoinDrop", "capacity": 30},
        {"type": "KV_Currency", "name": "Coins", "dropTemplate": "CoinDrop",
         "dropSpawnEvent": "SpawnDrop", "dropPool": "CoinDrops"},
        {"type": "KV_DropAnimationBounce", "name": "Hop", "movementSpace": "_2D",
         "physicsMode": 0, "bounceHeight": 30, "collisionMask": [0, 3],
         "bounceCurve": {"keys": [{"time": 1, "value": 0}, {"time": 0, "value": 0},
                                  {"time": 0.5, "value": 1}]}},
        {"type": "KV_DropAnimationBounce", "name": "Defaults"},
        {"type": "KV_DropAnimationScale", "name": "Pop", "duration": 0.25,
         "scaleCurve": {"keys": [{"time": 0, "value": 0}, {"time": 1, "value": 1}]}},
        {"type": "KV_DropAnimationBounce", "name": "EveryLayer", "collisionMask": -1}
    ])");
    // The lookups below are dereferenced without a null check, so a failed load has to end the
    // test here.
    ASSERT_TRUE(result.Ok()) << ::testing::PrintToString(result.errors);

    const KV_Currency& coins = *database_.Find<KV_Currency>("Coins");
    EXPECT_EQ(coins.dropTemplate.Name(), "CoinDrop");
    // Content refers to other assets by name; after the load the field must hold the very asset
    // that a lookup by that name returns.
    EXPECT_EQ(coins.dropSpawnEvent, database_.Find<KV_DropSpawnDataEvent>("SpawnDrop"));
    EXPECT_EQ(coins.dropPool, database_.Find<Kelvane::KV_PoolObject>("CoinDrops"));
    EXPECT_TRUE(database_.Find<KV_DropEvent>("DropLanded"));

    const KV_DropAnimationBounce& hop = *database_.Find<KV_DropAnimationBounce>("Hop");
    EXPECT_EQ(hop.movementSpace, KV_DropAnimationBounce::SpaceDimensions::_2D);
    // The number 0 in the content selects the same enumerator as the name "_2D" does for the
    // movement space.
    EXPECT_EQ(hop.physicsMode, KV_DropAnimationBounce::SpaceDimensions::_2D);
    EXPECT_EQ(hop.bounceHeight, 30.0f);
    // A list gives bit positions, not a mask: layers 0 and 3 become 1 + 8 = 9.
    EXPECT_EQ(hop.collisionMask.value, 0b1001);
    // Keys come sorted, so the curve peaks in the middle.
    EXPECT_FLOAT_EQ(hop.bounceCurve.Evaluate(0.25f), 0.5f);

    const KV_DropAnimationBounce& defaults = *database_.Find<KV_DropAnimationBounce>("Defaults");
    EXPECT_EQ(defaults.movementSpace, KV_DropAnimationBounce::SpaceDimensions::_3D);
    // The default leaves bit 31 clear, so it is not the same value as the authored -1 checked
    // below, which has all 32 bits set.
    EXPECT_EQ(defaults.collisionMask.value, 0x7FFFFFFF);
    EXPECT_EQ(defaults.collisionRadius, 0.5f);
    EXPECT_TRUE(defaults.bounceCurve.Empty());
    EXPECT_EQ(database_.Find<KV_DropAnimationBounce>("EveryLayer")->collisionMask.value, -1);

    const KV_DropAnimationScale& pop = *database_.Find<KV_DropAnimationScale>("Pop");
    EXPECT_EQ(pop.duration, 0.25f);
    EXPECT_FLOAT_EQ(pop.scaleCurve.Evaluate(0.5f), 0.5f);
}

// Each case breaks one field, and the error has to name that field so that an author can find it.
TEST_F(DropContent, BadDropContentIsRejectedWithTheField) {
    struct BadCase {
        const char* json;
        const char* field;
    };
    // Layer 32 is one past the last bit of a 32-bit mask, and 4294967296 is 2^32, one past what 32
    // bits can hold. The other cases cover wrong value types, an unknown enum name, and references
    // to a pool and a template that do not exist.
    const BadCase cases[] = {
        {R"([{"type": "KV_DropAnimationBounce", "name": "A", "collisionMask": [32]}])",
         "collisionMask"},
        {R"([{"type": "KV_DropAnimationBounce", "name": "A", "collisionMask": 4294967296}])",
         "collisionMask"},
        {R"([{"type": "KV_DropAnimationBounce", "name": "A", "collisionMask": "Default"}])",
         "collisionMask"},
        {R"([{"type": "KV_DropAnimationBounce", "name": "A", "movementSpace": "2D"}])",
         "movementSpace"},
        {R"([{"type": "KV_DropAnimationScale", "name": "A", "scaleCurve": [0, 1]}])", "scaleCurve"},
        {R"([{"type": "KV_DropAnimationScale", "name": "A",
              "scaleCurve": {"keys": [{"time": "0"}]}}])",
         "scaleCurve.keys[0].time"},
        {R"([{"type": "KV_Currency", "name": "A", "dropPool": "Nowhere"}])", "dropPool"},
        {R"([{"type": "KV_Currency", "name": "A", "dropTemplate": "NoSuchDrop"}])", "dropTemplate"},
    };
    for (const BadCase& c : cases) {
        const engine::LoadResult result = Load(c.json);
        ASSERT_FALSE(result.Ok()) << c.json;
        // The closing quote is part of the search, so an error about "scaleCurve.keys[0].time"
        // does not pass for one about "scaleCurve" alone.
        EXPECT_NE(result.errors.front().find(std::string("field \"") + c.field + "\""),
                  std::string::npos)
            << result.errors.front();
        // A rejected load must add nothing. The cases share one database and reuse the name "A",
        // so a leftover asset would carry over into the next case.
        EXPECT_EQ(database_.Count(), 0);
    }
}

}  // namespace
