/*
 * Checks a map that keeps insertion order and is stored as two parallel lists, keys and values.
 * The first tests use the map in memory, with a hashed key type and with one that has no hash.
 * BeforeStore fills the lists from the map and AfterLoad builds the map from the lists, while
 * ListProblems tells what does not pair up. The last tests take the same lists through the asset
 * loader, which is stricter: where AfterLoad keeps the pairs it can make, the loader rejects the
 * asset.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "framework/utility/KV_Dictionary.h"
#include "tests/support/TestRuntime.h"

namespace {

using Kelvane::KV_Dictionary;

// Copies the pairs in iteration order, so comparing the result checks the order as well as the
// content.
template <class K, class V>
std::vector<std::pair<K, V>> Pairs(const KV_Dictionary<K, V>& map) {
    std::vector<std::pair<K, V>> out;
    for (const auto& [key, value] : map) out.emplace_back(key, value);
    return out;
}

// A key type with == but no std::hash, looked up without the index.
struct Tag {
    std::string name;
    bool operator==(const Tag&) const = default;
};

// Needs at least five distinct keys. A key that is removed and added again goes to the end, while
// assigning to an existing key keeps its place, so the order becomes 0, 2, 3, 4, 1. Both kinds of
// map run the same steps and must agree.
template <class Map>
void FillAndChurn(Map& map, const std::vector<typename Map::key_type>& k) {
    // Added 0 1 2 3, then 1 removed, 4 added, 1 back, 2 replaced in place.
    for (int i = 0; i < 4; ++i) map[k[i]] = i;
    // Removal from the middle moves the later pairs up, which is where an index left out of date
    // would show in the steps that follow.
    map.Remove(k[1]);
    map.Add(k[4], 4);
    map.Add(k[1], 10);
    map[k[2]] = 20;
}

TEST(Dictionary, IteratesInInsertionOrderThroughRemovalsWithAndWithoutAHash) {
    KV_Dictionary<std::string, int> hashed;
    FillAndChurn(hashed, {"a", "b", "c", "d", "e"});
    EXPECT_EQ(Pairs(hashed), (std::vector<std::pair<std::string, int>>{
                                 {"a", 0}, {"c", 20}, {"d", 3}, {"e", 4}, {"b", 10}}));

    KV_Dictionary<Tag, int> linear;
    FillAndChurn(linear, {Tag{"a"}, Tag{"b"}, Tag{"c"}, Tag{"d"}, Tag{"e"}});
    // Each key and value are joined into one string, so a failure prints something readable for a
    // type gtest can't print.
    std::vector<std::string> order;
    for (const auto& [key, value] : linear) order.push_back(key.name + std::to_string(value));
    EXPECT_EQ(order, (std::vector<std::string>{"a0", "c20", "d3", "e4", "b10"}));
}

TEST(Dictionary, MapOperations) {
    KV_Dictionary<int32_t, float> map{{7, 1.5f}, {3, 2.5f}};
    EXPECT_EQ(map.Count(), 2);
    EXPECT_TRUE(map.ContainsKey(3));
    EXPECT_FALSE(map.ContainsKey(4));
    EXPECT_TRUE(map.ContainsValue(1.5f));

    float value = -1.0f;
    EXPECT_TRUE(map.TryGetValue(7, value));
    EXPECT_EQ(value, 1.5f);
    EXPECT_FALSE(map.TryGetValue(4, value));
    EXPECT_EQ(value, 1.5f);  // untouched
    EXPECT_EQ(map.Find(4), nullptr);
    EXPECT_EQ(map.At(3), 2.5f);

    // TryAdd refuses a key that is present and leaves its value alone, as the next line confirms.
    EXPECT_FALSE(map.TryAdd(7, 9.0f));
    EXPECT_EQ(map[7], 1.5f);
    EXPECT_TRUE(map.TryAdd(4, 9.0f));
    EXPECT_FALSE(map.Remove(5));
    EXPECT_TRUE(map.Remove(7));
    EXPECT_EQ(map.Keys(), (std::vector<int32_t>{3, 4}));
    EXPECT_EQ(map.Values(), (std::vector<float>{2.5f, 9.0f}));

    // Values can be changed while iterating: 2.5 + 3 gives 5.5, and 9 + 4 gives 13.
    for (auto& [key, v] : map) v += static_cast<float>(key);
    EXPECT_EQ(map.Values(), (std::vector<float>{5.5f, 13.0f}));

    // A copy has an index of its own.
    KV_Dictionary<int32_t, float> copy = map;
    copy.Remove(3);
    copy[8] = 1.0f;
    EXPECT_EQ(map.Keys(), (std::vector<int32_t>{3, 4}));
    EXPECT_EQ(copy.Keys(), (std::vector<int32_t>{4, 8}));
    EXPECT_TRUE(copy.ContainsKey(8));
    EXPECT_FALSE(copy.ContainsKey(3));
    // Assigning over a map that has its own content replaces all of it: 8 goes and 3 is back. The
    // removal that follows must again leave the source untouched.
    copy = map;
    EXPECT_EQ(copy.Keys(), (std::vector<int32_t>{3, 4}));
    EXPECT_TRUE(copy.Remove(3));
    EXPECT_TRUE(map.ContainsKey(3));

    map.Clear();
    EXPECT_EQ(map.Count(), 0);
    EXPECT_FALSE(map.ContainsKey(4));
    // A cleared map takes a key it held before as a new one, so the count is 1.
    map[4] = 1.0f;
    EXPECT_EQ(map.Count(), 1);
}

// Two keys share a value on purpose: the search by value has to return both, in order.
TEST(Dictionary, StoresItsPairsInOrderAndFindsKeysByValueAfterReload) {
    KV_Dictionary<int32_t, float> map;
    map[1] = 0.5f;
    map[2] = 0.5f;
    map.BeforeStore();
    EXPECT_EQ(map.keys, (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(map.values, (std::vector<float>{0.5f, 0.5f}));

    KV_Dictionary<int32_t, float> reloaded;
    // Only the two lists are handed over, as in a real store and load; the map has no pairs until
    // AfterLoad runs.
    reloaded.keys = map.keys;
    reloaded.values = map.values;
    reloaded.AfterLoad();
    EXPECT_EQ(reloaded.GetAllKeysWithValue(0.5f), (std::vector<int32_t>{1, 2}));
    EXPECT_TRUE(reloaded.GetAllKeysWithValue(0.7f).empty());
}

TEST(Dictionary, OrderSurvivesStoreAndLoadAfterRemovals) {
    KV_Dictionary<std::string, int32_t> bag;
    for (const char* piece : {"T", "L", "I", "O", "S"}) bag[piece] = 1;
    // Removing a key and adding it back moves it to the end, so the stored order differs from both
    // the first order and the alphabetical one.
    bag.Remove("I");
    bag["I"] = 2;
    bag.BeforeStore();
    EXPECT_EQ(bag.keys, (std::vector<std::string>{"T", "L", "O", "S", "I"}));

    KV_Dictionary<std::string, int32_t> loaded;
    loaded.keys = bag.keys;
    loaded.values = bag.values;
    loaded.AfterLoad();
    EXPECT_EQ(loaded.Keys(), bag.keys);
    EXPECT_EQ(loaded.Values(), (std::vector<int32_t>{1, 1, 1, 1, 2}));
}

// The two lists as loaded, the pairs the map must then hold, and a fragment of the problem text.
struct ListCase {
    const char* name;
    std::vector<int32_t> keys;
    std::vector<float> values;
    std::vector<std::pair<int32_t, float>> pairs;
    const char* problem;  // "" when the lists pair up
};

// Without it gtest prints the raw bytes, which differ between builds and end up in the CTest name.
void PrintTo(const ListCase& c, std::ostream* os) { *os << c.name; }

class DictionaryLists : public ::testing::TestWithParam<ListCase> {};

TEST_P(DictionaryLists, LoadAsTheRulesSayAndNameWhatDidNotPairUp) {
    const ListCase& c = GetParam();
    KV_Dictionary<int32_t, float> map;
    map[99] = 9.0f;  // replaced wholesale by the load
    map.keys = c.keys;
    map.values = c.values;
    // Asked before AfterLoad, while the lists are still just as they were set.
    const std::string problems = map.ListProblems();
    map.AfterLoad();
    // Lists that don't match still load here: the surplus entries of the longer list are dropped.
    EXPECT_EQ(Pairs(map), c.pairs);
    if (std::string(c.problem).empty())
        EXPECT_EQ(problems, "");
    else
        EXPECT_NE(problems.find(c.problem), std::string::npos) << problems;
}

// For a repeated key the first position and the last value win: keys 4, 5, 4 with 1, 2, 3 become 4
// with 3 and then 5 with 2. The case names also end the test names, so they must be unique and
// made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, DictionaryLists,
    ::testing::Values(ListCase{"Matching", {1, 2}, {0.5f, 0.25f}, {{1, 0.5f}, {2, 0.25f}}, ""},
                      ListCase{"MoreKeysThanValues",
                               {1, 2, 3},
                               {0.5f, 0.25f},
                               {{1, 0.5f}, {2, 0.25f}},
                               "\"keys\" has 3 entries but \"values\" has 2"},
                      ListCase{"MoreValuesThanKeys",
                               {1},
                               {0.5f, 0.25f},
                               {{1, 0.5f}},
                               "\"keys\" has 1 entries but \"values\" has 2"},
                      ListCase{"RepeatedKeyKeepsItsPlaceAndTheLaterValue",
                               {4, 5, 4},
                               {1.0f, 2.0f, 3.0f},
                               {{4, 3.0f}, {5, 2.0f}},
                               "\"keys[2]\" repeats the key of \"keys[0]\""},
                      ListCase{"Empty", {}, {}, {}, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Content -----------------------------------------------------------------------

struct Currency : engine::Asset {};

// A settings asset of some module carrying maps.
struct PerkSettings : engine::Asset {
    KV_Dictionary<int32_t, float> frequencies;
    // Keyed by a reference to another asset; the content gives the asset's name, and the loader
    // turns it into the reference.
    KV_Dictionary<engine::Ref<Currency>, std::string> placements;
};

class DictionaryContent : public ::testing::Test {
  protected:
    // Registers both map types along with the two asset types, so that the loader knows each type
    // the settings' fields use.
    DictionaryContent() {
        Kelvane::RegisterDictionaryType<int32_t, float>(registry_, "KV_DictionaryIntFloat");
        Kelvane::RegisterDictionaryType<engine::Ref<Currency>, std::string>(
            registry_, "KV_DictionaryCurrencyString");
        // A second registration (another module sharing the type) is harmless.
        Kelvane::RegisterDictionaryType<int32_t, float>(registry_, "KV_DictionaryIntFloat");
        engine::AssetType<Currency>(registry_, "Currency");
        engine::AssetType<PerkSettings>(registry_, "PerkSettings")
            .Field("frequencies", &PerkSettings::frequencies)
            .Field("placements", &PerkSettings::placements);
        // The options hold only a pointer, so the registry has to live as long as they are used.
        options_.types = &registry_;
    }

    // Loads the text as a file held in memory; the name stands for its path.
    engine::LoadResult Load(const std::string& json) {
        return database_.LoadFiles({{"perks.json", json}}, options_);
    }

    testing_support::TestRuntime runtime_;
    engine::AssetRegistry registry_;
    engine::LoadOptions options_;
    engine::AssetDatabase database_;
};

TEST_F(DictionaryContent, AuthoredListsBecomeTheMapInAuthoredOrder) {
    // Stops here if a type used by a field is unregistered, since the load would then fail for
    // another reason than the one tested.
    ASSERT_TRUE(registry_.CheckComplete().empty());
    // The keys are neither sorted nor in the order the currencies are defined in, so only the
    // authored order can give the expected result.
    const engine::LoadResult result = Load(R"([
        { "type": "Currency", "name": "Coins" },
        { "type": "Currency", "name": "Gems" },
        { "type": "PerkSettings", "name": "Perks",
          "frequencies": { "keys": [5, 1, 3], "values": [0.5, 2, 1] },
          "placements": { "keys": ["Gems", "Coins"], "values": ["gem_video", "coin_video"] } }
    ])");
    ASSERT_TRUE(result.Ok()) << result.errors.front();
    engine::Ref<PerkSettings> perks = database_.Find<PerkSettings>("Perks");
    ASSERT_TRUE(perks);
    EXPECT_EQ(Pairs(perks->frequencies),
              (std::vector<std::pair<int32_t, float>>{{5, 0.5f}, {1, 2.0f}, {3, 1.0f}}));
    engine::Ref<Currency> gems = database_.Find<Currency>("Gems");
    // An assertion that ends the test, because the next line dereferences the result.
    ASSERT_NE(perks->placements.Find(gems), nullptr);
    EXPECT_EQ(*perks->placements.Find(gems), "gem_video");
    EXPECT_EQ(perks->placements.Keys().front(), gems);
}

TEST_F(DictionaryContent, ListsThatDoNotPairUpAreRejectedNamingTheField) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {R"({ "keys": [1, 2, 1], "values": [0.5, 0.25, 1] })", "repeat"},
        {R"({ "keys": [1, 2, 3], "values": [0.5, 0.25] })",
         "\"keys\" has 3 entries but \"values\" has 2"},
    };
    for (const auto& [lists, fragment] : cases) {
        engine::LogCapture log;
        const engine::LoadResult result =
            Load(R"([{ "type": "PerkSettings", "name": "Perks", "frequencies": )" + lists + "}]");
        ASSERT_FALSE(result.Ok()) << lists;
        // Exactly one error for each bad map, so one mistake does not set off a row of others.
        ASSERT_EQ(result.errors.size(), 1u);
        EXPECT_NE(result.errors.front().find("PerkSettings \"Perks\", field \"frequencies\""),
                  std::string::npos)
            << result.errors.front();
        EXPECT_NE(result.errors.front().find(fragment), std::string::npos) << result.errors.front();
        // The asset is left out altogether, not kept with a partly filled map, so the next case
        // can use the same name in the same database.
        EXPECT_FALSE(database_.Find<PerkSettings>("Perks"));
    }
}

// The error's path goes down to the single entry: keys[1], counted from zero, is the text where a
// number belongs.
TEST_F(DictionaryContent, ListOfTheWrongKindIsRejectedNamingTheField) {
    engine::LogCapture log;
    const engine::LoadResult result = Load(R"([
        { "type": "PerkSettings", "name": "Perks",
          "frequencies": { "keys": [1, "two"], "values": [0.5, 0.25] } }
    ])");
    ASSERT_FALSE(result.Ok());
    EXPECT_NE(result.errors.front().find("field \"frequencies.keys[1]\""), std::string::npos)
        << result.errors.front();
}

}  // namespace
