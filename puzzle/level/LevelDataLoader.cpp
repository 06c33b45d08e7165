#include "puzzle/level/LevelDataLoader.h"

#include "engine/core/Log.h"
#include "framework/themes/KV_ThemeData.h"

void LevelDataLoader::Awake() {
    LevelData* level = data.Get();
    if (level != nullptr)
        if (LevelDataVariable* shared = variable.Get())
            shared->SetValue(engine::Ref<LevelData>(level));

    Kelvane::Utility::Themes::KV_ThemeManager* manager = themeManager.Get();
    if (manager == nullptr) return;
    // Without level data there is no theme of the level to read: the board
    // still gets the automatic one.
    if (level == nullptr)
        engine::Log::Warning(Name() +
                             ": no level data to read the theme from; applying the "
                             "automatic theme");
    if (level != nullptr && level->theme)
        manager->SetTheme(level->theme.Get());
    else
        manager->SetThemeAuto();
}
