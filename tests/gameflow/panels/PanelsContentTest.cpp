// The in-level interface's shipped settings.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetRegistry.h"
#include "engine/atoms/Atoms.h"
#include "engine/core/Log.h"
#include "gameflow/GameflowAssetTypes.h"
#include "gameflow/panels/KV_UISettings.h"
#include "tests/support/SceneTestKit.h"

namespace {

using Kelvane::UI::KV_UISettings;

// Reads the shipped gameflow/ui.json and checks the values the interface settings get from it.
// ReadShipped joins the content folder to a relative path and returns the whole text; a file that
// cannot be opened gives an empty string, so the failure only appears later. The test registers
// the gameflow types, loads that text into the current runtime's database and then finds the
// settings and the three request events by name.
std::string ReadShipped(const std::string& path) {
    std::ifstream file(std::string(TOWER_CONTENT_DIR) + "/" + path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

TEST(PanelsContent, TheShippedSettingsCarryTheInterfaceDefaults) {
    testing_support::SceneRuntime rt;
    engine::LogCapture logs;
    engine::AssetRegistry registry;
    Kelvane::LevelManagement::RegisterGameflowAssetTypes(registry);
    engine::LoadOptions options;
    // The options only point at the registry, so it must be filled and stay alive through the
    // load.
    options.types = &registry;
    engine::AssetDatabase& db = engine::AssetDatabase::Current();
    const engine::LoadResult result =
        db.LoadFiles({{"gameflow/ui.json", ReadShipped("gameflow/ui.json")}}, options);
    // Stops the test here, since the lookups below need a loaded database.
    ASSERT_TRUE(result.Ok()) << result.errors.front();

    const KV_UISettings& s = *db.Find<KV_UISettings>("UISettings");
    EXPECT_FALSE(s.pauseGameWithMenuOpen);
    EXPECT_FALSE(s.hidePauseMenuOnEndScreen);
    EXPECT_FALSE(s.useStars);
    EXPECT_FALSE(s.showSkipButton);
    EXPECT_EQ(0.5f, s.showWinPanelDelay.Value());
    EXPECT_EQ(0.5f, s.showLosePanelDelay.Value());
    EXPECT_EQ("lvl", s.levelLabelText);
    EXPECT_FALSE(s.hideLevelLabelOnEndScreen);
    EXPECT_FALSE(s.tutorialType);
    EXPECT_EQ(1.0f, s.tutorialSpeedMultiplier);
    EXPECT_FALSE(s.showTutorialText);
    EXPECT_FALSE(s.showTutorialOnStart);
    EXPECT_FALSE(s.hideTutorialOnTouch);
    EXPECT_FALSE(s.spritesPack);
    for (const char* request :
         {"WinScreenOpenCloseRequest", "LoseScreenOpenCloseRequest", "ShowHidePauseButtonRequest"})
        EXPECT_TRUE(db.Find<engine::BoolEvent>(request)) << request;
}

}  // namespace
