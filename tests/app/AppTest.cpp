#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/AssetTypes.h"
#include "app/Settings.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetRegistry.h"
#include "tests/support/TestRuntime.h"

namespace {

std::optional<app::Settings> Parse(std::vector<std::string> args) {
    std::vector<const char*> argv{"tower"};
    for (auto& a : args) argv.push_back(a.c_str());
    return app::ParseCommandLine(static_cast<int>(argv.size()), argv.data());
}

TEST(CommandLine, ReadsEveryFlagInBothForms) {
    auto s = Parse({"--frames", "12", "--content=/c", "--data-dir", "/d"});
    ASSERT_TRUE(s);
    EXPECT_EQ(s->frames, 12);
    EXPECT_EQ(s->contentFolder, "/c");
    EXPECT_EQ(s->dataFolder, "/d");

    auto defaults = Parse({});
    ASSERT_TRUE(defaults);
    EXPECT_EQ(defaults->contentFolder, TOWER_CONTENT_DIR);
    EXPECT_FALSE(defaults->dataFolder);
}

TEST(CommandLine, RejectsBadArguments) {
    const std::vector<std::vector<std::string>> bad = {
        {"--frames"},  {"--frames", "x"}, {"--frames", "-1"}, {"--frames=1.5"},
        {"--content"}, {"--data-dir="},   {"--window"},
    };
    for (const auto& args : bad) EXPECT_FALSE(Parse(args)) << args[0];
}

TEST(ShippedContent, LoadsWithEveryRegisteredType) {
    testing_support::TestRuntime test;
    app::RegisterAllAssetTypes(engine::AssetRegistry::Current());
    auto result = engine::AssetDatabase::Current().Load(TOWER_CONTENT_DIR);
    for (const auto& e : result.errors) ADD_FAILURE() << e;
    EXPECT_TRUE(result.Ok());
}

}  // namespace
