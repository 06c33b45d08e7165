// The game in a window, as a player sees it: the built executable run on a
// display (under xvfb-run in CI) with a touch script, its pictures read back,
// and the main scene in a window of the test's own fed the mouse. Without a
// display every test here is skipped, saying so.
#include <SDL2/SDL_events.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/HeadlessPlay.h"
#include "app/WindowedPlay.h"
#include "app/scenes/MainScene.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "engine/sdl/FrameRenderer.h"
#include "engine/sdl/Png.h"
#include "engine/sdl/Window.h"
#include "puzzle/board/Tower.h"
#include "puzzle/bricks/LevelMaterialData.h"
#include "tests/support/ChildProgram.h"
#include "tests/support/TempDataDir.h"
#include "tests/support/TestRuntime.h"
#include "tests/support/allocation/AllocationCounter.h"

namespace {

namespace fs = std::filesystem;
using engine::sdl::RgbImage;

// Whether a window can be opened here; the reason when not.
std::string NoWindowReason() {
    if (!engine::sdl::Window::DisplayPresent())
        return "no display (DISPLAY and WAYLAND_DISPLAY are unset); run under xvfb-run";
    engine::sdl::WindowOptions options;
    options.hidden = true;
    options.width = 64;
    options.height = 64;
    std::string error;
    if (!engine::sdl::Window::Open(options, &error)) return "no window on this display: " + error;
    return {};
}

// A window of the test's own, not shown, that takes no vsync wait.
std::unique_ptr<engine::sdl::Window> HiddenWindow(int width, int height) {
    engine::sdl::WindowOptions options;
    options.hidden = true;
    options.width = width;
    options.height = height;
    options.vsync = false;
    std::string error;
    auto window = engine::sdl::Window::Open(options, &error);
    EXPECT_TRUE(window) << error;
    return window;
}

class WindowedGame : public ::testing::Test {
  protected:
    void SetUp() override {
        const std::string reason = NoWindowReason();
        // CI runs these under xvfb-run and asks for them to run, not skip.
        if (!reason.empty() && std::getenv("TOWER_REQUIRE_WINDOW") != nullptr) FAIL() << reason;
        if (!reason.empty()) GTEST_SKIP() << reason;
    }
    testing_support::TempDataDir dir;
};

// The colours of the level's bricks as the content gives them: the goal
// and drop materials of the level material data.
struct BrickColours {
    engine::Color goal;
    engine::Color drop;
};

BrickColours ContentBrickColours() {
    testing_support::TestRuntime rt;
    BrickColours colours;
    EXPECT_TRUE(app::LoadGameContent({TOWER_CONTENT_DIR}));
    const LevelMaterialData* data =
        engine::AssetDatabase::Current().Find<LevelMaterialData>("LevelMaterialData").Get();
    if (data == nullptr || !data->goalNormal || !data->dropNormal) {
        ADD_FAILURE() << "the content has no level material data with both materials";
        return colours;
    }
    colours.goal = data->goalNormal->GetColor("_Brick_Color");
    colours.drop = data->dropNormal->GetColor("_Brick_Color");
    return colours;
}

// A pixel shows `colour` lit by any amount of light: the same proportions of
// red, green and blue (lighting scales all three alike), bright enough for
// the proportions to mean something.
bool Shows(const uint8_t* pixel, const engine::Color& colour) {
    const float sum = static_cast<float>(pixel[0] + pixel[1] + pixel[2]);
    const float colourSum = colour.r + colour.g + colour.b;
    if (sum < 60.0f || colourSum <= 0.0f) return false;
    const float wanted[3] = {colour.r / colourSum, colour.g / colourSum, colour.b / colourSum};
    for (int i = 0; i < 3; ++i)
        if (std::fabs(static_cast<float>(pixel[i]) / sum - wanted[i]) > 0.04f) return false;
    return true;
}

struct Area {
    int x0, y0, x1, y1;  // pixels, rows from the top; ends excluded
    int Size() const { return (x1 - x0) * (y1 - y0); }
};

template <class F>
int Count(const Area& area, F&& test) {
    int count = 0;
    for (int y = area.y0; y < area.y1; ++y)
        for (int x = area.x0; x < area.x1; ++x) count += test(x, y) ? 1 : 0;
    return count;
}

TEST_F(WindowedGame, ScreenshotsShowTheTowerInItsBrickColoursAndThePieceLanding) {
    const BrickColours colours = ContentBrickColours();
    const fs::path script = fs::path(TOWER_CONTENT_DIR) / "play/first-levels.txt";
    // The shipped script plays the tutorial, then turns the first level's
    // tower; the piece hangs above it until the tap of frame 1150 drops it.
    // Each run on a data folder of its own, both at once.
    auto run = [&](const char* name, int frames) {
        return std::make_unique<testing_support::ChildProgram>(
            dir.Path(), TOWER_EXE,
            std::vector<std::string>{
                "--input", script.string(), "--size", "640x360", "--frames", std::to_string(frames),
                "--data-dir", dir.File(std::string(name) + "-data").string(), "--screenshot",
                dir.File(std::string(name) + ".png").string(), "--frame-stats"});
    };
    auto beforeRun = run("before", 1140);
    auto afterRun = run("after", 1175);
    const testing_support::Outcome before = beforeRun->Wait();
    const testing_support::Outcome after = afterRun->Wait();
    ASSERT_EQ(before.status, 0) << before.err;
    ASSERT_EQ(after.status, 0) << after.err;
    EXPECT_NE(before.out.find("level 1 start"), std::string::npos) << before.out;
    EXPECT_NE(after.out.find("whole  median"), std::string::npos) << after.out;

    std::string error;
    const auto first = engine::sdl::ReadPng(dir.File("before.png"), &error);
    ASSERT_TRUE(first) << error;
    const auto second = engine::sdl::ReadPng(dir.File("after.png"), &error);
    ASSERT_TRUE(second) << error;
    ASSERT_EQ(first->width, 640);
    ASSERT_EQ(first->height, 360);
    const int w = first->width, h = first->height;
    const Area whole{0, 0, w, h};
    const Area middle{w / 4, h / 4, 3 * w / 4, 3 * h / 4};

    for (const RgbImage* picture : {&*first, &*second}) {
        SCOPED_TRACE(picture == &*first ? "before the drop" : "after the drop");
        const uint8_t* corner = picture->At(0, 0);
        EXPECT_GT(Count(whole,
                        [&](int x, int y) {
                            const uint8_t* p = picture->At(x, y);
                            return p[0] != corner[0] || p[1] != corner[1] || p[2] != corner[2];
                        }),
                  whole.Size() / 5)
            << "the picture is mostly one colour";
        EXPECT_GT(
            Count(middle, [&](int x, int y) { return Shows(picture->At(x, y), colours.goal); }),
            middle.Size() / 20)
            << "the level's own bricks are not in the middle";
    }
    // The piece hangs in the drop colour above the tower, then lands in the
    // tower's front (the lower half of the picture, around the middle),
    // where the landing preview showed before.
    auto dropBefore = [&](int x, int y) { return Shows(first->At(x, y), colours.drop); };
    auto dropAfter = [&](int x, int y) { return Shows(second->At(x, y), colours.drop); };
    EXPECT_GT(Count(middle, dropBefore), middle.Size() / 50) << "no piece above the tower";
    const Area front{0, h / 2, w, h};
    int landed = 0;
    long sumX = 0;
    for (int y = front.y0; y < front.y1; ++y)
        for (int x = front.x0; x < front.x1; ++x)
            if (dropAfter(x, y) && !dropBefore(x, y)) {
                ++landed;
                sumX += x;
            }
    EXPECT_GT(landed, front.Size() / 50) << "the landed piece does not show in the tower's front";
    if (landed > 0) {
        const double meanX = static_cast<double>(sumX) / landed;
        EXPECT_GT(meanX, w / 3.0) << "the piece landed off the front";
        EXPECT_LT(meanX, 2.0 * w / 3.0) << "the piece landed off the front";
    }
    EXPECT_GT(Count(whole, [&](int x, int y) { return dropBefore(x, y) && !dropAfter(x, y); }),
              whole.Size() / 100)
        << "the piece did not leave the place it hung";
}

// The mouse is the player's finger in the window: a press, motion while
// held and a release turn the tower as a drag on the phone does.
TEST_F(WindowedGame, AMouseDragTurnsTheTower) {
    const auto window = HiddenWindow(360, 640);
    ASSERT_TRUE(window);

    testing_support::TestRuntime rt;
    ASSERT_TRUE(app::LoadGameContent({TOWER_CONTENT_DIR}));
    app::HeadlessOptions play;
    play.screenWidth = window->DrawableWidth();
    play.screenHeight = window->DrawableHeight();
    ASSERT_TRUE(app::LoadMainScene(play));

    // The tutorial's first touches from a script (the first starts play,
    // the next drop its piece and move on), then the drag that turns its
    // tower, from the mouse.
    std::string problem;
    std::optional<app::TouchScript> script = app::TouchScript::Parse(
        "150 drag 200 900 760 900 10\n330 tap 540 1344\n650 tap 540 900\n", &problem);
    ASSERT_TRUE(script) << problem;
    script->FitTo(window->DrawableWidth(), window->DrawableHeight());
    auto mouse = [](Uint32 type, int x, int y) {
        SDL_Event event{};
        event.type = type;
        if (type == SDL_MOUSEMOTION) {
            event.motion.x = x;
            event.motion.y = y;
            event.motion.state = SDL_BUTTON_LMASK;
        } else {
            event.button.button = SDL_BUTTON_LEFT;
            event.button.x = x;
            event.button.y = y;
        }
        SDL_PushEvent(&event);
    };
    // Across half the window, low on the screen, in window points (y down).
    constexpr int kPress = 800, kSteps = 10, kFrom = 100, kTo = 267, kY = 507;
    int movedFrames = 0;
    float rotationBefore = 0.0f;
    int32_t columnBefore = 0;
    const Tower* tower = nullptr;
    for (int frame = 0; frame < kPress + kSteps + 60; ++frame) {
        if (frame == kPress) {
            tower = app::MainScene::Find().board.tower.Get();
            ASSERT_NE(tower, nullptr);
            rotationBefore = tower->TargetRotation();
            columnBefore = tower->CenterColumn();
            mouse(SDL_MOUSEBUTTONDOWN, kFrom, kY);
        } else if (frame > kPress && frame <= kPress + kSteps) {
            mouse(SDL_MOUSEMOTION, kFrom + (kTo - kFrom) * (frame - kPress) / kSteps, kY);
        } else if (frame == kPress + kSteps + 1) {
            mouse(SDL_MOUSEBUTTONUP, kTo, kY);
        }
        ASSERT_TRUE(window->PumpEvents());
        script->Feed(frame);
        rt.Step();
        if (frame >= kPress)
            for (const engine::Touch& touch : engine::Input::Touches())
                movedFrames += touch.phase == engine::TouchPhase::Moved ? 1 : 0;
    }
    EXPECT_EQ(movedFrames, kSteps);
    ASSERT_NE(tower, nullptr);
    EXPECT_NE(tower->TargetRotation(), rotationBefore) << "the drag did not turn the tower";
    EXPECT_NE(tower->CenterColumn(), columnBefore) << "the tower still faces the same column";
}

// The game's own scene, drawn frame after frame while nothing changes (the
// first level, its piece hanging over the tower and the landing preview
// showing): once the meshes are uploaded, drawing allocates nothing.
TEST_F(WindowedGame, DrawingTheMainSceneAllocatesNothingOnceWarm) {
    const auto window = HiddenWindow(360, 640);
    ASSERT_TRUE(window);
    std::string error;
    const auto renderer = engine::sdl::FrameRenderer::Create({}, &error);
    ASSERT_TRUE(renderer) << error;
    app::DescribeGameSurfaces(renderer->Looks());

    // The game's own seed, so the script meets the pieces it was written for.
    testing_support::TestRuntime rt(engine::RuntimeOptions{}.randomSeed);
    ASSERT_TRUE(app::LoadGameContent({TOWER_CONTENT_DIR}));
    // Played as the executable plays it: the shipped script, the next level
    // after a win.
    app::HeadlessOptions play;
    play.screenWidth = window->DrawableWidth();
    play.screenHeight = window->DrawableHeight();
    play.inputFile = fs::path(TOWER_CONTENT_DIR) / "play/first-levels.txt";
    play.levelEnds = 0;
    play.nextLevelAfterWin = true;
    std::ostringstream report;
    play.report = &report;
    const std::unique_ptr<app::ScenePlay> scene = app::ScenePlay::Start(play);
    ASSERT_TRUE(scene);
    scene->Script().FitTo(window->DrawableWidth(), window->DrawableHeight());
    const int w = window->DrawableWidth(), h = window->DrawableHeight();
    for (int frame = 0; frame < 1140; ++frame) {
        scene->BeforeFrame(frame);
        rt.Step();
        ASSERT_TRUE(scene->AfterFrame());
        if (frame % 20 == 0) renderer->Draw(w, h);
    }
    ASSERT_NE(report.str().find("level 1 start"), std::string::npos) << report.str();
    for (int i = 0; i < 40; ++i) renderer->Draw(w, h);
    ASSERT_GT(renderer->World().MeshDraws(), 10);

    testing_support::AllocationCounter counter(
        testing_support::AllocationCounter::Threads::ThisThread);
    for (int i = 0; i < 60; ++i) {
        renderer->Draw(w, h);
        window->Swap();
    }
    EXPECT_EQ(counter.Count(), 0) << "last size " << counter.LastSize();
}

}  // namespace
