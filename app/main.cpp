// The game's executable. For now it loads the content pack, then runs the
// runtime headless for a number of frames and exits.
//
// Exit status: 0 when the run finished (or --help printed), 1 when the
// content or the data folder cannot be used, 2 on a bad command line.
#include <cstdio>
#include <string>

#include "app/AssetTypes.h"
#include "app/RequiredContent.h"
#include "app/Settings.h"
#include "app/ShippedContent.h"
#include "app/scenes/LevelPrefabs.h"
#include "app/scenes/PerkPrefabs.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetRegistry.h"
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
    app::RegisterAllAssetTypes(engine::AssetRegistry::Current());
    engine::AssetDatabase& db = engine::AssetDatabase::Current();
    const engine::LoadResult loaded = db.Load(contentFolder);
    if (!loaded.Ok()) {
        std::fprintf(stderr, "tower: the content in %s cannot be used (%d problem%s)\n",
                     contentFolder.c_str(), loaded.problems, loaded.problems == 1 ? "" : "s");
        return kUnusableSetUp;
    }
    if (const std::vector<std::string> missing = app::MissingContent(db); !missing.empty()) {
        std::string list;
        for (const std::string& what : missing) list += "\n  " + what;
        std::fprintf(stderr, "tower: the content in %s lacks what the game needs:%s\n",
                     contentFolder.c_str(), list.c_str());
        return kUnusableSetUp;
    }
    // The level packs name the levels by their prefabs, the hammer perk its
    // hammer.
    app::LevelAssets levelAssets;
    levelAssets.BindByName(db);
    app::RegisterLevelPrefabs(db, levelAssets);
    app::RegisterHammerPrefabs(db);

    constexpr double kFrame = 1.0 / 60.0;
    for (long f = 0; f < settings.frames; ++f) runtime.Step(kFrame);
    engine::Log::Info("tower: ran " + std::to_string(settings.frames) + " frames");
    return 0;
}
