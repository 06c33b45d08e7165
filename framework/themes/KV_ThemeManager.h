#pragma once

#include <cstdint>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/atoms/Atoms.h"
#include "engine/core/Connection.h"
#include "engine/core/Delegate.h"
#include "engine/core/Object.h"

namespace Kelvane::Utility::Themes {

class KV_ThemeData;
class KV_ThemeProperty;

// How the manager picks a theme by itself.
enum class AutoChangeThemeMode : int32_t {
    // Keeps the current theme.
    Disabled = 0,
    // `fixedLevelCount` levels per theme.
    FixedAmountOfLevels = 1,
    // `upToLevels` holds the number of levels of each theme.
    VariableAmountOfLevels = 2,
    // `upToLevels` holds the last level of each theme.
    OnDefinedLevels = 3,
    // Only the change trigger moves on to the next theme.
    OnEventCall = 4,
};

// The themes of one themed area (the level board, a village) and the
// properties they set. Applying a theme copies its values into the
// properties and raises ThemeSet; the scene's setters then pass the values
// on. The choice and the current values live for the run; nothing is stored.
// The triggers are heard from load to unload.
class KV_ThemeManager : public engine::Asset {
  public:
    // Raised after a theme has been applied.
    engine::Signal<> ThemeSet;
    // Raising it applies the automatic choice. May be missing.
    engine::Ref<engine::VoidEvent> setThemeTrigger;
    AutoChangeThemeMode autoChangeMode = AutoChangeThemeMode::Disabled;
    bool loopThemes = false;
    int32_t fixedLevelCount = 0;
    // Raising it selects the next theme without applying it. May be missing.
    engine::Ref<engine::VoidEvent> changeThemeTrigger;
    // The level-index variable the automatic choice reads. May be missing.
    engine::Ref<engine::IntVariable> currentLevelIndex;
    std::vector<int32_t> upToLevels;
    std::vector<engine::Ref<KV_ThemeData>> themes;
    std::vector<engine::Ref<KV_ThemeProperty>> properties;
    int32_t currentThemeIndex = 0;

    void OnLoad() override;
    void OnUnload() override;

    // Applies a theme of this manager: each property takes the theme's value
    // at its own position. A missing theme, a theme of another manager and a
    // theme with fewer values than there are properties (logged) are refused.
    void SetTheme(KV_ThemeData* theme);
    // The theme at that position of `themes`; a position outside it is ignored.
    void SetTheme(int32_t themeIndex);
    // Disabled and OnEventCall re-apply the current theme; the level modes
    // apply the theme of the current level (nothing without a level variable
    // or when the mode gives none).
    void SetThemeAuto();
    // Moves currentThemeIndex on by one (wrapping with loopThemes, else
    // stopping at the last theme) without applying anything.
    void SelectNextTheme();

    // The theme of level number `currentLevelIndex` (counted from 1) by the
    // mode's rule, or null. Pads or trims `upToLevels` first.
    KV_ThemeData* GetThemeFromlevelIndex(int32_t currentLevelIndex);
    // Makes `upToLevels` exactly as long as `themes`: zeros appended, surplus
    // entries dropped from the end.
    void CheckLevelList();
    // The first and last level number of the run of levels around
    // `currentLevelIndex` that gets the same theme; -1 for none (no theme,
    // or a run without end). For the authoring tools.
    void GetThemeExtremes(int32_t currentLevelIndex, int32_t& first, int32_t& last);

  private:
    struct Band {
        int32_t theme;
        int64_t lo;
        int64_t hi;
    };

    // Position in `themes` for a level number, -1 for none.
    int32_t ThemeIndexForLevel(int32_t level);
    int64_t CycleLength() const;
    Band BandAt(int64_t r) const;
    int32_t PastEndTheme() const;

    // The trigger handlers, from OnLoad to OnUnload.
    engine::Connections triggerListening_;
};

}  // namespace Kelvane::Utility::Themes
