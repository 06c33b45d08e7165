#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Runtime.h"
#include "engine/storage/PreferenceStore.h"

namespace engine {

// Stores commit late in the Commit phase, after the main-thread queue has
// drained, so values written by its callbacks land in the same frame.
inline constexpr int kPreferenceCommitOrder = 1000;

namespace detail {

// One named store of a runtime, opened in the data folder on first use.
struct NamedPreferenceStore {
    std::unique_ptr<PreferenceStore> store;
};

// Opens the store file `fileName` in the current runtime's data folder and
// hooks its commit onto the end of every frame of that runtime.
PreferenceStore& OpenNamedPreferenceStore(NamedPreferenceStore& slot, std::string_view fileName);

// The static face of a named store. Every call goes to the current runtime's
// instance, so two runtimes (two tests) never share values.
template <class Names>
class PreferenceFacade {
  public:
    static PreferenceStore& Store() {
        Slot& slot = Runtime::Current().Service<Slot>();
        return slot.store ? *slot.store : OpenNamedPreferenceStore(slot, Names::kFileName);
    }

    static int32_t GetInt(std::string_view key, int32_t defaultValue = 0) {
        return Store().GetInt(key, defaultValue);
    }
    static float GetFloat(std::string_view key, float defaultValue = 0.0f) {
        return Store().GetFloat(key, defaultValue);
    }
    static double GetDouble(std::string_view key, double defaultValue = 0.0) {
        return Store().GetDouble(key, defaultValue);
    }
    static std::string GetString(std::string_view key, std::string_view defaultValue = {}) {
        return Store().GetString(key, defaultValue);
    }
    static bool GetBool(std::string_view key, bool defaultValue = false) {
        return Store().GetBool(key, defaultValue);
    }
    static void SetInt(std::string_view key, int32_t value) { Store().SetInt(key, value); }
    static void SetFloat(std::string_view key, float value) { Store().SetFloat(key, value); }
    static void SetDouble(std::string_view key, double value) { Store().SetDouble(key, value); }
    static void SetString(std::string_view key, std::string_view value) {
        Store().SetString(key, value);
    }
    static void SetBool(std::string_view key, bool value) { Store().SetBool(key, value); }
    static bool HasKey(std::string_view key) { return Store().HasKey(key); }
    static PreferenceForm FormOf(std::string_view key) { return Store().FormOf(key); }
    static void DeleteKey(std::string_view key) { Store().DeleteKey(key); }
    static void DeleteAll() { Store().DeleteAll(); }
    // Commits at once and flushes to the device (the game's save points).
    static bool Save() { return Store().Save(); }

  private:
    struct Slot : NamedPreferenceStore {};
};

struct PlayerPrefsNames {
    static constexpr std::string_view kFileName = "playerprefs.sqlite3";
};
struct PersistentPrefsNames {
    static constexpr std::string_view kFileName = "persistentprefs.sqlite3";
};

}  // namespace detail

// The plain preference store: settings such as sound and haptics switches,
// once-only flags, the consent mark.
class PlayerPrefs final : public detail::PreferenceFacade<detail::PlayerPrefsNames> {};

// The persistent preference store: the player's progress (levels, currencies,
// missions, village, service ids), in its own file.
class PersistentPrefs final : public detail::PreferenceFacade<detail::PersistentPrefsNames> {};

}  // namespace engine
