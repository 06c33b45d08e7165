// Steady frames of the main scene during play allocate nothing: after a
// first drop has been resolved (and its saved game written), a finger drags the tower slowly while
// the lose ring pulses, the camera eases and the preview follows.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "app/HeadlessPlay.h"
#include "app/scenes/MainScene.h"
#include "engine/core/Log.h"
#include "gameflow/state/KV_GameManager.h"
#include "puzzle/camera/LoseRing.h"
#include "puzzle/pieces/PieceDropper.h"
#include "puzzle/save/GameLoader.h"
#include "tests/support/TestRuntime.h"
#include "tests/support/allocation/AllocationCounter.h"

namespace {

const std::filesystem::path kTestContent =
    std::filesystem::path(__FILE__).parent_path() / "content";

TEST(MainSceneAllocation, SteadyFramesDuringPlayAllocateNothing) {
    testing_support::TestRuntime rt;
    engine::LogCapture log;
    app::HeadlessOptions options;
    options.contentFolders = {TOWER_CONTENT_DIR, kTestContent};
    options.levelsSettings = "TestLevelsSettings";
    ASSERT_TRUE(app::StartMainScene(options));
    std::string error;
    auto script = app::TouchScript::Parse("60 tap 540 400\n200 drag 540 400 640 400 200\n", &error);
    ASSERT_TRUE(script) << error;

    int64_t frame = 0;
    for (; frame < 260; ++frame) {
        script->Feed(frame);
        rt.Step();
    }
    const app::MainScene scene = app::MainScene::Find();
    ASSERT_TRUE(scene.gameManager && scene.loseRing && scene.board.dropper);
    ASSERT_EQ(scene.gameManager->GameState(), Kelvane::LevelManagement::KV_GameState::Playing);
    ASSERT_FALSE(scene.board.dropper->Dropped());
    // The drop's turn saved the game; its file is written on a worker that
    // frames stepped this fast may outrun, and its end is taken in a frame.
    for (; GameLoader::Saving() && frame < 330; ++frame) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        script->Feed(frame);
        rt.Step();
    }
    ASSERT_FALSE(GameLoader::Saving());

    testing_support::AllocationCounter counter;
    for (const int64_t end = frame + 60; frame < end; ++frame) {
        script->Feed(frame);
        rt.Step();
    }
    EXPECT_EQ(0, counter.Count()) << "last size " << counter.LastSize();
    EXPECT_TRUE(scene.loseRing->Active());
}

}  // namespace
