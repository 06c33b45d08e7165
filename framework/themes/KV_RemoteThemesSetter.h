#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"

namespace Kelvane::Utility::Themes {

class KV_ThemeData;
class KV_ThemeManager;

// Lets remote configuration reorder or cut the theme list: each theme has a
// one-character code, and a text of codes ("BAC") becomes the new list.
// The scene binds SetupThemeManager to the remote text value.
class KV_RemoteThemesSetter : public engine::Behaviour {
  public:
    struct ThemePair {
        engine::Ref<KV_ThemeData> theme;
        // One character; only the first character of a longer code counts.
        std::string code;
    };

    engine::Ref<KV_ThemeManager> themeManager;
    std::vector<ThemePair> themeCodes;

    // Replaces the manager's theme list by the themes of the codes in the
    // text, in order (white space ignored, unknown codes skipped, repeats
    // kept). An empty or all-space text changes nothing, and so does a text
    // that is not valid UTF-8 (logged): it comes from a server.
    void SetupThemeManager(std::string_view remoteString);
};

}  // namespace Kelvane::Utility::Themes
