// The game's executable: checks its set-up (the data folder, the content
// pack), then plays the main scene, in a window where there is a display
// (else headless), for a number of frames or until the window closes, the
// player's touches from the mouse and a script, and prints the turn report.
//
// Exit status: 0 when the run finished (or --help printed), 1 when the
// content, the data folder or the touch script cannot be used, 2 on a bad
// command line.
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "app/HeadlessPlay.h"
#include "app/RequiredContent.h"
#include "app/Settings.h"
#include "app/ShippedContent.h"
#include "app/WindowedPlay.h"
#include "app/scenes/MainScene.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/storage/DataFolder.h"

namespace {

constexpr int kUnusableSetUp = 1;
constexpr int kBadCommandLine = 2;

}  // namespace

int main(int argc, char** argv) {
    const app::CommandLine line = app::ParseCommandLine(argc, argv);
    const std::filesystem::path executableFolder = app::ExecutableFolder(argv[0]);
    if (line.action == app::CommandLine::Action::Reject) {
        std::fprintf(stderr, "tower: %s\n%s\n", line.error.c_str(), app::kSeeHelp);
        return kBadCommandLine;
    }
    if (line.action == app::CommandLine::Action::ShowHelp) {
        std::fputs(app::HelpText(executableFolder).c_str(), stdout);
        return 0;
    }
    const app::Settings& settings = line.settings;

    std::filesystem::path contentFolder;
    if (settings.contentFolder) {
        contentFolder = *settings.contentFolder;
    } else if (auto shipped = app::FindShippedContent(executableFolder)) {
        contentFolder = *shipped;
    } else {
        std::string places;
        for (const auto& place : app::ShippedContentCandidates(executableFolder))
            places += "\n  " + place.string();
        std::fprintf(stderr,
                     "tower: no content pack beside the executable; looked in:%s\n"
                     "give one with --content DIR\n",
                     places.c_str());
        return kUnusableSetUp;
    }

    engine::Runtime runtime;
    // The stores open in the data folder on first use; a folder they cannot
    // use would keep the player's progress in memory only, so it stops here.
    if (settings.dataFolder) engine::DataFolder::Current().SetPath(*settings.dataFolder);
    if (std::string problem = engine::DataFolder::Current().Prepare(); !problem.empty()) {
        std::fprintf(stderr, "tower: %s; give another with --data-dir DIR\n", problem.c_str());
        return kUnusableSetUp;
    }

    // Bad content stops the game before any scene starts.
    if (!app::LoadGameContent({contentFolder})) return kUnusableSetUp;
    if (const std::vector<std::string> missing =
            app::MissingContent(engine::AssetDatabase::Current());
        !missing.empty()) {
        std::string list;
        for (const std::string& what : missing) list += "\n  " + what;
        std::fprintf(stderr, "tower: the content in %s lacks what the game needs:%s\n",
                     contentFolder.c_str(), list.c_str());
        return kUnusableSetUp;
    }

    app::HeadlessOptions play;
    play.inputFile = settings.inputFile;
    play.maxFrames = settings.frames;
    // A player goes on: the next level after a win, the same again after a
    // loss, as the end screens' buttons ask.
    play.levelEnds = 0;
    play.nextLevelAfterWin = true;
    play.retryAfterLoss = true;

    // In a window where there is a display, else headless.
    if (!settings.headless) {
        app::WindowedOptions windowed;
        windowed.play = play;
        if (settings.framesGiven) windowed.frames = settings.frames;
        windowed.width = settings.windowWidth.value_or(0);
        windowed.height = settings.windowHeight.value_or(0);
        windowed.screenshot = settings.screenshot;
        if (settings.frameStats) windowed.frameStats = &std::cout;
        std::string why;
        const app::WindowedResult result = app::PlayWindowed(runtime, windowed, &why);
        switch (result) {
            case app::WindowedResult::Played:
                return 0;
            case app::WindowedResult::Unplayable:
            case app::WindowedResult::PictureNotWritten:
                return kUnusableSetUp;
            case app::WindowedResult::NoDisplay:
            case app::WindowedResult::NoWindow:
                break;
        }
        if (settings.screenshot || settings.frameStats) {
            std::fprintf(stderr, "tower: %s needs a window: %s\n",
                         settings.screenshot ? "--screenshot" : "--frame-stats", why.c_str());
            return kUnusableSetUp;
        }
        if (result == app::WindowedResult::NoWindow)
            engine::Log::Warning("tower: no window (" + why + "); playing headless");
    }
    if (app::PlayMainScene(runtime, play) != app::PlayResult::Played) return kUnusableSetUp;
    engine::Log::Info("tower: ran " + std::to_string(settings.frames) + " frames");
    return 0;
}
