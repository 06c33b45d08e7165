// The tutorial's shared assets as the content pack ships them.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/scenes/TutorialBuilder.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetRegistry.h"
#include "engine/core/Log.h"
#include "puzzle/PuzzleAssetTypes.h"
#include "tests/support/TestRuntime.h"

namespace {

// Loads the shipped puzzle content from disk, found relative to this source file, so a missing or
// renamed pop-up event fails here and not in a running game.
const std::filesystem::path kPuzzleContent =
    std::filesystem::path(__FILE__).parent_path() / ".." / ".." / ".." / "content" / "puzzle";

TEST(TutorialContent, ShippedPackBindsThePanelPopUpEvent) {
    testing_support::TestRuntime runtime;
    engine::LogCapture log;
    RegisterPuzzleAssetTypes(engine::AssetRegistry::Current());
    engine::AssetDatabase db;
    const engine::LoadResult result = db.Load(kPuzzleContent);
    // A pack with load errors stops the test here, with the errors printed.
    ASSERT_TRUE(result.Ok()) << ::testing::PrintToString(result.errors);

    app::TutorialAssets assets;
    assets.BindByName(db);
    // Asserted because the next line dereferences it.
    ASSERT_TRUE(assets.onPanelPopUpEvent);
    EXPECT_EQ(assets.onPanelPopUpEvent->Name(), "OnTutorialPanelPopUp");
}

}  // namespace
