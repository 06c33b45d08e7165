// Themes as content authors them.
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetRegistry.h"
#include "engine/atoms/Atoms.h"
#include "engine/core/Log.h"
#include "framework/themes/KV_ThemeData.h"
#include "framework/themes/KV_ThemeManager.h"
#include "framework/themes/KV_ThemeProperty.h"
#include "framework/themes/KV_ThemeTypes.h"
#include "tests/support/TestRuntime.h"

namespace {

using namespace Kelvane::Utility::Themes;

// Loads themes from JSON text held in the test itself, into a database that each test gets anew.
// The constructor prepares the registry and the options, Load fills database_, and the tests then
// look assets up by name.
class ThemeContent : public ::testing::Test {
  protected:
    ThemeContent() {
        Kelvane::RegisterThemeFrameworkTypes(registry_);
        options_.types = &registry_;
    }
    engine::LoadResult Load(const std::string& json) {
        return database_.LoadFiles({{"themes.json", json}}, options_);
    }

    // Members are destroyed in reverse order, so the database goes before the registry that
    // options_ points to, and the log capture goes last.
    engine::LogCapture logs_;
    testing_support::TestRuntime runtime_;
    engine::AssetRegistry registry_;
    engine::LoadOptions options_;
    engine::AssetDatabase database_;
};

TEST_F(ThemeContent, RegistrationIsCompleteAndRunsOnce) {
    EXPECT_TRUE(registry_.CheckComplete().empty());
    // The constructor has already registered into this registry, so this is the second call; the
    // names must still be found after it.
    Kelvane::RegisterThemeFrameworkTypes(registry_);
    for (const char* name :
         {"ThemePropertyType", "AutoChangeThemeMode", "KV_ThemeRawValue", "KV_ThemePropertyValue",
          "KV_ThemeProperty", "KV_ThemeData", "KV_ThemeManager"})
        EXPECT_NE(registry_.FindType(name), nullptr) << name;
}

// The manager names its themes before they appear in the text and each theme names the manager
// back, so references have to resolve whatever the order of the entries.
TEST_F(ThemeContent, AManagerItsPropertiesAndThemesAreWiredByName) {
    const engine::LoadResult result = Load(R"([
        {"type": "VoidEvent", "name": "ApplyBoardTheme"},
        {"type": "IntVariable", "name": "LevelIndex", "initialValue": 4},
        {"type": "KV_ThemeProperty", "name": "GoalColor", "propertyName": "goalColor"},
        {"type": "KV_ThemeProperty", "name": "Glow", "propertyName": "glow",
         "propertyType": "Float"},
        {"type": "KV_ThemeProperty", "name": "Environment", "propertyName": "environment",
         "propertyType": "ContentReference"},
        {"type": "KV_ThemeProperty", "name": "Sky", "propertyName": "sky", "propertyType": 9},
        {"type": "KV_ThemeManager", "name": "BoardThemes", "autoChangeMode": "FixedAmountOfLevels",
         "fixedLevelCount": 3, "setThemeTrigger": "ApplyBoardTheme",
         "currentLevelIndex": "LevelIndex", "themes": ["Spring", "Winter"],
         "properties": ["GoalColor", "Glow", "Environment", "Sky"]},
        {"type": "KV_ThemeData", "name": "Spring", "manager": "BoardThemes",
         "themeColor": [0, 1, 0], "values": [
            {"property": "GoalColor", "rawValue": [0.2, 0.8, 0.2, 1]},
            {"property": "Glow", "rawValue": [0.5]},
            {"property": "Environment", "assetReference": "env/meadow"},
            {"property": "Sky", "objectReference": "LevelIndex"}]},
        {"type": "KV_ThemeData", "name": "Winter", "manager": "BoardThemes", "values": [
            {"property": "GoalColor", "rawValue": [0.9, 0.9, 1, 1]},
            {"property": "Glow", "rawValue": [1.5]},
            {"property": "Environment", "assetReference": "env/snow"},
            {"property": "Sky"}]}
    ])");
    // Stops here on a failed load, because the lines below dereference the results of Find.
    ASSERT_TRUE(result.Ok()) << result.errors.front();

    KV_ThemeProperty& glow = *database_.Find<KV_ThemeProperty>("Glow");
    EXPECT_EQ(glow.value.property.Get(), &glow);  // set when loaded
    EXPECT_EQ(glow.type, ThemePropertyType::Float);
    // The content gives this type as the number 9 and Glow's by name; both forms are read.
    EXPECT_EQ(database_.Find<KV_ThemeProperty>("Sky")->type, ThemePropertyType::Object);

    // Level 4 with three levels per theme is Winter's.
    database_.Find<engine::VoidEvent>("ApplyBoardTheme")->Raise();
    // Levels 1 to 3 belong to Spring and 4 to 6 to Winter, so the choice is index (4 - 1) / 3 = 1.
    // The values are in place as soon as Raise returns.
    EXPECT_EQ(glow.FloatValue(), 1.5f);
    EXPECT_EQ(database_.Find<KV_ThemeProperty>("Environment")->ContentReferenceValue(), "env/snow");

    // Applying from the theme itself overrides the choice by level: LevelIndex is still 4, yet
    // Spring's values come in.
    database_.Find<KV_ThemeData>("Spring")->ApplyTheme();
    EXPECT_EQ(glow.FloatValue(), 0.5f);
    EXPECT_EQ(database_.Find<KV_ThemeProperty>("GoalColor")->ColorValue(),
              engine::Color(0.2f, 0.8f, 0.2f, 1.0f));
    // Winter gives no reference for Sky, so this pointer comes from Spring.
    EXPECT_EQ(database_.Find<KV_ThemeProperty>("Sky")->ObjectReferenceValue(),
              database_.Find<engine::IntVariable>("LevelIndex").Get());
}

TEST_F(ThemeContent, BadValuesAreRejectedWithTheirField) {
    const engine::LoadResult result = Load(R"([
        {"type": "KV_ThemeProperty", "name": "P", "propertyType": "Colour"},
        {"type": "KV_ThemeData", "name": "T", "values": [{"rawValue": [1, 2, 3, 4, 5]}]},
        {"type": "KV_ThemeData", "name": "U", "values": [{"rawValue": []}]},
        {"type": "KV_ThemeManager", "name": "M", "autoChangeMode": "Sometimes"}
    ])");
    // One error for each entry, in the order of the text; the size is asserted first because the
    // checks below index up to 3.
    ASSERT_EQ(result.errors.size(), 4u);
    EXPECT_NE(result.errors[0].find("\"propertyType\""), std::string::npos) << result.errors[0];
    EXPECT_NE(result.errors[1].find("\"values[0].rawValue\""), std::string::npos)
        << result.errors[1];
    // Five numbers are too many; the empty list of the next entry is too few.
    EXPECT_NE(result.errors[1].find("1 to 4 numbers"), std::string::npos) << result.errors[1];
    EXPECT_NE(result.errors[2].find("\"values[0].rawValue\""), std::string::npos)
        << result.errors[2];
    EXPECT_NE(result.errors[3].find("\"autoChangeMode\""), std::string::npos) << result.errors[3];
    // None of the rejected entries may be left in the database.
    EXPECT_EQ(database_.Count(), 0);
}

}  // namespace
