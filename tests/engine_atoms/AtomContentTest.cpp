/*
 * Loads atom variables, constants and events from JSON text and checks their values, and that bad
 * values are turned down with the field named. The fixture registers the atom types in a registry
 * of its own and hands it to every load through the options, so a load uses those types. No files
 * are involved: the text goes straight to the database under a made-up file name.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetRegistry.h"
#include "engine/atoms/AtomAssetTypes.h"
#include "engine/atoms/Atoms.h"
#include "engine/core/Log.h"
#include "tests/support/TestRuntime.h"

namespace {

class AtomContent : public ::testing::Test {
  protected:
    AtomContent() {
        engine::RegisterAtomAssetTypes(registry_);
        // The options keep a pointer to the registry, so the registry has to live as long as they
        // are used; as members of one fixture they do.
        options_.types = &registry_;
    }

    engine::LoadResult Load(const std::string& json) {
        return database_.LoadFiles({{"atoms.json", json}}, options_);
    }

    testing_support::TestRuntime runtime_;
    engine::AssetRegistry registry_;
    engine::LoadOptions options_;
    engine::AssetDatabase database_;
};

TEST_F(AtomContent, RegistrationIsCompleteAndRunsOnce) {
    EXPECT_TRUE(registry_.CheckComplete().empty());
    // The constructor has registered the types already, so this is a repeat on the same registry,
    // and the types must still be found after it.
    engine::RegisterAtomAssetTypes(registry_);
    EXPECT_NE(registry_.FindType("GameObjectVariable"), nullptr);
    EXPECT_NE(registry_.FindType("VoidEvent"), nullptr);
    EXPECT_NE(registry_.FindType("IntPairEvent"), nullptr);
}

TEST_F(AtomContent, AuthoredValuesAreReadAndVariablesStartFromThem) {
    const engine::LoadResult result = Load(R"([
        {"type": "IntVariable", "name": "Lives", "initialValue": 3},
        {"type": "FloatConstant", "name": "FadeTime", "value": 0.25},
        {"type": "StringVariable", "name": "PlayerName", "initialValue": "Ada"},
        {"type": "Vector3Variable", "name": "Spawn", "initialValue": [1, 2, 3]},
        {"type": "BoolConstant", "name": "Debug", "value": true},
        {"type": "VoidEvent", "name": "LevelWon"},
        {"type": "IntEvent", "name": "Score"}
    ])");
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list of errors.
    ASSERT_TRUE(result.Ok()) << result.errors.front();
    // Variables are authored as "initialValue" and constants as "value". A variable must hold its
    // initial value straight after the load, with nothing having set it.
    EXPECT_EQ(database_.Find<engine::IntVariable>("Lives")->Value(), 3);
    EXPECT_FLOAT_EQ(database_.Find<engine::FloatConstant>("FadeTime")->Value(), 0.25f);
    EXPECT_EQ(database_.Find<engine::StringVariable>("PlayerName")->Value(), "Ada");
    EXPECT_EQ(database_.Find<engine::Vector3Variable>("Spawn")->Value(), engine::Vector3(1, 2, 3));
    EXPECT_TRUE(database_.Find<engine::BoolConstant>("Debug")->Value());
    EXPECT_TRUE(database_.Find<engine::VoidEvent>("LevelWon"));
    EXPECT_TRUE(database_.Find<engine::IntEvent>("Score"));
}

TEST_F(AtomContent, BadValuesAreRejectedNamingTheField) {
    struct Case {
        const char* json;
        const char* field;
    };
    // The cases are a string for a number, an array that is too short, one wrong element among
    // good ones, and a number out of range: 1e60 fits a double but is far above the largest float,
    // about 3.4e38.
    const Case cases[] = {
        {R"([{"type": "IntVariable", "name": "A", "initialValue": "ten"}])", "initialValue"},
        {R"([{"type": "Vector2Constant", "name": "B", "value": [1]}])", "value"},
        {R"([{"type": "Vector3Variable", "name": "C", "initialValue": [1, 2, "x"]}])",
         "initialValue"},
        {R"([{"type": "FloatVariable", "name": "D", "initialValue": 1e60}])", "initialValue"},
    };
    for (const Case& c : cases) {
        // Adds the JSON text to any failure below, as the loop would otherwise not show which case
        // went wrong.
        SCOPED_TRACE(c.json);
        engine::LogCapture log;
        const engine::LoadResult result = Load(c.json);
        // Fatal, because the next line reads the first error.
        ASSERT_FALSE(result.Ok());
        EXPECT_NE(result.errors.front().find(c.field), std::string::npos) << result.errors.front();
        // The cases share one database, so an asset left behind by a rejected load would show up
        // here.
        EXPECT_EQ(database_.Count(), 0);
    }
}

}  // namespace
