// The game's executable. For now it loads the content pack, then runs the
// runtime headless for a number of frames and exits.
#include <cstdio>
#include <string>

#include "app/AssetTypes.h"
#include "app/Settings.h"
#include "app/scenes/LevelPrefabs.h"
#include "app/scenes/PerkPrefabs.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/storage/DataFolder.h"

int main(int argc, char** argv) {
    auto settings = app::ParseCommandLine(argc, argv);
    if (!settings) return 2;

    engine::Runtime runtime;
    if (settings->dataFolder) engine::DataFolder::Current().SetPath(*settings->dataFolder);

    // Bad content stops the game before any scene starts.
    app::RegisterAllAssetTypes(engine::AssetRegistry::Current());
    auto loaded = engine::AssetDatabase::Current().Load(settings->contentFolder);
    if (!loaded.Ok()) {
        std::fprintf(stderr, "tower: the content in %s cannot be used (%zu problem(s))\n",
                     settings->contentFolder.c_str(), loaded.errors.size());
        return 1;
    }
    // The level packs name the levels by their prefabs, the hammer perk its
    // hammer.
    app::LevelAssets levelAssets;
    levelAssets.BindByName(engine::AssetDatabase::Current());
    app::RegisterLevelPrefabs(engine::AssetDatabase::Current(), levelAssets);
    app::RegisterHammerPrefabs(engine::AssetDatabase::Current());

    constexpr double kFrame = 1.0 / 60.0;
    for (long f = 0; f < settings->frames; ++f) runtime.Step(kFrame);
    engine::Log::Info("tower: ran " + std::to_string(settings->frames) + " frames");
    return 0;
}
