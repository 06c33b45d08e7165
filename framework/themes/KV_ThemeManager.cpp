/*
 * Chooses a theme for a level and copies its values into the manager's properties. One trigger
 * runs SetThemeAuto, which ends in SetTheme; the other runs SelectNextTheme, which only moves the
 * index that SetThemeAuto reads in the modes without a level rule. ThemeIndexForLevel tells which
 * theme a level gets, and GetThemeExtremes tells how far that choice reaches, so both must follow
 * the same mode rules. CycleLength, BandAt and PastEndTheme rely on ThemeIndexForLevel having run
 * first: it sizes upToLevels and turns away the modes and counts they can't handle.
 */
#include "framework/themes/KV_ThemeManager.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "framework/themes/KV_ThemeData.h"
#include "framework/themes/KV_ThemeProperty.h"

namespace Kelvane::Utility::Themes {

namespace {

// Level numbers are worked out in 64 bits; this brings them back into the int32_t range without
// wrapping.
int32_t Saturate(int64_t value) {
    return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

}  // namespace

void KV_ThemeManager::OnLoad() {
    triggerListening_ +=
        engine::ConnectIfPresent<&KV_ThemeManager::SetThemeAuto>(setThemeTrigger, this);
    triggerListening_ +=
        engine::ConnectIfPresent<&KV_ThemeManager::SelectNextTheme>(changeThemeTrigger, this);
}

void KV_ThemeManager::OnUnload() { triggerListening_.Clear(); }

void KV_ThemeManager::SetTheme(KV_ThemeData* theme) {
    if (theme == nullptr || theme->manager.Get() != this) return;
    // A short value list would leave properties without a value to copy;
    // half a theme is worse than keeping the one on screen.
    if (theme->values.size() < properties.size()) {
        engine::Log::Error("Theme '" + theme->Name() + "' has " +
                           std::to_string(theme->values.size()) + " values for the " +
                           std::to_string(properties.size()) + " properties of '" + Name() +
                           "'; it is not applied");
        return;
    }
    // Values match properties by position alone. A missing property is skipped but still uses up
    // its position.
    for (std::size_t i = 0; i < properties.size(); ++i)
        if (KV_ThemeProperty* property = properties[i].Get()) property->value = theme->values[i];

    int32_t position = -1;
    for (std::size_t i = 0; i < themes.size(); ++i)
        if (themes[i].Get() == theme) {
            position = static_cast<int32_t>(i);
            break;
        }
    // A theme that names this manager but isn't in `themes` is still applied, and the index falls
    // back to 0. The index is set before ThemeSet is raised, so listeners already see the new one.
    currentThemeIndex = std::max(position, 0);
    ThemeSet.Invoke();
}

void KV_ThemeManager::SetTheme(int32_t themeIndex) {
    if (themeIndex < 0 || static_cast<std::size_t>(themeIndex) >= themes.size()) return;
    SetTheme(themes[static_cast<std::size_t>(themeIndex)].Get());
}

void KV_ThemeManager::SetThemeAuto() {
    if (autoChangeMode == AutoChangeThemeMode::Disabled ||
        autoChangeMode == AutoChangeThemeMode::OnEventCall) {
        // This is where a step made by SelectNextTheme takes effect.
        SetTheme(currentThemeIndex);
        return;
    }
    if (const engine::IntVariable* level = currentLevelIndex.Get())
        SetTheme(GetThemeFromlevelIndex(level->Value()));
}

void KV_ThemeManager::SelectNextTheme() {
    const int64_t count = static_cast<int64_t>(themes.size());
    int64_t next = static_cast<int64_t>(currentThemeIndex) + 1;
    // With three themes and index 2, next is 3 and becomes 0 when looping, else 2.
    if (next >= count) next = loopThemes ? 0 : count - 1;
    currentThemeIndex = static_cast<int32_t>(next);
}

void KV_ThemeManager::CheckLevelList() { upToLevels.resize(themes.size(), 0); }

KV_ThemeData* KV_ThemeManager::GetThemeFromlevelIndex(int32_t level) {
    const int32_t index = ThemeIndexForLevel(level);
    return index < 0 ? nullptr : themes[static_cast<std::size_t>(index)].Get();
}

int32_t KV_ThemeManager::ThemeIndexForLevel(int32_t level) {
    const int64_t count = static_cast<int64_t>(themes.size());
    if (level <= 0 || count == 0) return -1;
    // Gives upToLevels one entry per theme. As count isn't 0 here, the max_element below has an
    // entry to find.
    CheckLevelList();
    int64_t a = static_cast<int64_t>(level) - 1;
    switch (autoChangeMode) {
        case AutoChangeThemeMode::FixedAmountOfLevels: {
            const int64_t n = fixedLevelCount;
            if (n <= 0) return -1;
            // With n = 3 and two themes the span is 6. Level 7 has a = 6: looping folds it to 0,
            // theme 0; otherwise 6 < 7 gives the last theme.
            const int64_t span = n * count;
            if (!loopThemes && span < level) return static_cast<int32_t>(count - 1);
            return static_cast<int32_t>((a % span) / n);
        }
        case AutoChangeThemeMode::VariableAmountOfLevels: {
            int64_t sum = 0;
            for (int32_t entry : upToLevels) sum += entry;
            if (sum < level && !loopThemes) return static_cast<int32_t>(count - 1);
            // A sum of 0 can't be a divisor. When looping over all-zero entries, no running total
            // passes r and theme 0 is returned.
            const int64_t r = sum == 0 ? a : a % sum;
            int64_t running = 0;
            for (std::size_t i = 0; i < upToLevels.size(); ++i) {
                running += upToLevels[i];
                // With entries 3, 2, 4, level 5 has r = 4; the totals run 3, 5, so theme 1 is
                // chosen. A zero entry doesn't raise the total, so its theme is passed over.
                if (running > r) return static_cast<int32_t>(i);
            }
            return 0;
        }
        case AutoChangeThemeMode::OnDefinedLevels: {
            const int64_t last = *std::max_element(upToLevels.begin(), upToLevels.end());
            if (last <= 0) return -1;
            if (last < level) a = loopThemes ? a % last : last - 1;
            int32_t best = -1;
            // Picks the smallest entry above a, so entries needn't be sorted, and the first of
            // equal ones wins. With 5, 10, 0, level 6 has a = 5 and gets theme 1; the 0 is never
            // above a.
            for (std::size_t i = 0; i < upToLevels.size(); ++i)
                if (upToLevels[i] > a && (best < 0 || upToLevels[i] < upToLevels[best]))
                    best = static_cast<int32_t>(i);
            return best < 0 ? 0 : best;
        }
        case AutoChangeThemeMode::Disabled:
        case AutoChangeThemeMode::OnEventCall:
        default:
            return -1;
    }
}

// The level modes all map a level onto a position r in a cycle of levels
// (folded when looping, clamped to the end otherwise); the themes cover
// contiguous stretches of r. The helpers below give that cycle, the stretch
// around r, and the theme that levels past the end of the cycle get.

int64_t KV_ThemeManager::CycleLength() const {
    switch (autoChangeMode) {
        case AutoChangeThemeMode::FixedAmountOfLevels:
            return static_cast<int64_t>(fixedLevelCount) * static_cast<int64_t>(themes.size());
        case AutoChangeThemeMode::VariableAmountOfLevels: {
            int64_t sum = 0;
            for (int32_t entry : upToLevels) sum += entry;
            return sum;
        }
        case AutoChangeThemeMode::OnDefinedLevels:
            return *std::max_element(upToLevels.begin(), upToLevels.end());
        default:
            return 0;
    }
}

// Bounds are zero-based and inclusive, so callers add 1 to get level numbers. In the fixed mode
// with n = 3, r = 4 gives theme 1 with bounds 3 and 5.
KV_ThemeManager::Band KV_ThemeManager::BandAt(int64_t r) const {
    switch (autoChangeMode) {
        case AutoChangeThemeMode::FixedAmountOfLevels: {
            const int64_t n = fixedLevelCount;
            const int64_t theme = r / n;
            return {static_cast<int32_t>(theme), theme * n, theme * n + n - 1};
        }
        case AutoChangeThemeMode::VariableAmountOfLevels: {
            int64_t running = 0;
            int64_t highestBefore = 0;
            for (std::size_t i = 0; i < upToLevels.size(); ++i) {
                const int64_t next = running + upToLevels[i];
                if (next > r) return {static_cast<int32_t>(i), highestBefore, next - 1};
                running = next;
                // A negative entry can pull the total below positions already taken. With 3, -1,
                // 2, position 3 belongs to theme 2, and its stretch starts at 3, not at 2.
                highestBefore = std::max(highestBefore, running);
            }
            return {0, 0, r};
        }
        case AutoChangeThemeMode::OnDefinedLevels: {
            int32_t best = -1;
            for (std::size_t i = 0; i < upToLevels.size(); ++i)
                if (upToLevels[i] > r && (best < 0 || upToLevels[i] < upToLevels[best]))
                    best = static_cast<int32_t>(i);
            if (best < 0) return {0, 0, r};
            int64_t below = 0;
            for (int32_t entry : upToLevels)
                if (entry < upToLevels[best]) below = std::max<int64_t>(below, entry);
            return {best, below, static_cast<int64_t>(upToLevels[best]) - 1};
        }
        default:
            return {-1, 0, 0};
    }
}

// With defined levels this is the theme holding the highest entry, which may stand anywhere in the
// list; the other modes use the last theme.
int32_t KV_ThemeManager::PastEndTheme() const {
    if (autoChangeMode == AutoChangeThemeMode::OnDefinedLevels)
        return BandAt(CycleLength() - 1).theme;
    return static_cast<int32_t>(themes.size()) - 1;
}

void KV_ThemeManager::GetThemeExtremes(int32_t level, int32_t& first, int32_t& last) {
    first = -1;
    last = -1;
    const int32_t theme = ThemeIndexForLevel(level);
    if (theme < 0) return;
    const int64_t cycle = CycleLength();
    if (cycle <= 0) {
        // Every level gets the same theme.
        first = 1;
        return;
    }
    const int64_t a = static_cast<int64_t>(level) - 1;
    if (a < cycle || loopThemes) {
        // Start is the number of levels in the full cycles before this one. Looping with a cycle
        // of 6, level 11 has start 6 and r = 4; bounds 3 and 5 give levels 10 to 12.
        const int64_t start = (a / cycle) * cycle;
        const Band band = BandAt(a % cycle);
        if (loopThemes && band.lo == 0 && band.hi == cycle - 1) {
            first = 1;
            return;
        }
        first = Saturate(start + band.lo + 1);
        // The theme test matters when the last entry is zero. With 3, 2, 0, levels 4 and 5 get
        // theme 1 but level 6 onwards gets theme 2, so the run ends at 5.
        const bool runsOn = !loopThemes && band.hi == cycle - 1 && band.theme == PastEndTheme();
        last = runsOn ? -1 : Saturate(start + band.hi + 1);
        return;
    }
    // Past the end without looping: the last stretch of the cycle joins the
    // endless run when it has the same theme.
    const Band end = BandAt(cycle - 1);
    first = Saturate(end.theme == theme ? end.lo + 1 : cycle + 1);
}

}  // namespace Kelvane::Utility::Themes
