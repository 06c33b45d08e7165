/*
 * Turns a text of one-character codes into a theme manager's list. The whole text is decoded to
 * code points and stripped of white space before the manager is touched, so a malformed text
 * leaves the list as it was. Each remaining character is then looked up among the first characters
 * of the configured codes, and the gathered themes replace the old list in one assignment at the
 * end.
 */
#include "framework/themes/KV_RemoteThemesSetter.h"

#include <cstdint>
#include <optional>

#include "engine/core/Log.h"
#include "framework/themes/KV_ThemeData.h"
#include "framework/themes/KV_ThemeManager.h"

namespace Kelvane::Utility::Themes {

namespace {

// Decodes one UTF-8 character at `pos` and moves past it; nullopt for a
// malformed sequence (overlong forms, surrogates and values past U+10FFFF
// included).
std::optional<char32_t> NextCodePoint(std::string_view text, std::size_t& pos) {
    const auto byte = [&](std::size_t i) { return static_cast<uint8_t>(text[i]); };
    // Read without a bounds check, so callers must keep `pos` below the text's size.
    const uint8_t lead = byte(pos);
    std::size_t length = 0;
    char32_t cp = 0;
    if (lead < 0x80) {
        ++pos;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2;
        cp = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        cp = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        cp = lead & 0x07;
    } else {
        return std::nullopt;
    }
    if (pos + length > text.size()) return std::nullopt;
    for (std::size_t i = 1; i < length; ++i) {
        const uint8_t next = byte(pos + i);
        if ((next & 0xC0) != 0x80) return std::nullopt;
        // Each further byte adds six bits: C3 A9 starts as 3, then (3 << 6) | 0x29 gives 0xE9.
        cp = (cp << 6) | (next & 0x3F);
    }
    // Indexed by sequence length. A value below its entry was written with more bytes than it
    // needs: C0 80 decodes to 0, below 0x80, and is refused.
    static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kSmallest[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return std::nullopt;
    pos += length;
    return cp;
}

// The characters .NET counts as white space.
bool IsWhiteSpace(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F ||
           c == 0x205F || c == 0x3000;
}

bool Decode(std::string_view text, std::u32string& out) {
    out.clear();
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::optional<char32_t> cp = NextCodePoint(text, pos);
        if (!cp) return false;
        out.push_back(*cp);
    }
    return true;
}

}  // namespace

void KV_RemoteThemesSetter::SetupThemeManager(std::string_view remoteString) {
    KV_ThemeManager* manager = themeManager.Get();
    if (manager == nullptr || remoteString.empty()) return;

    std::u32string characters;
    if (!Decode(remoteString, characters)) {
        engine::Log::Warning("Remote theme order is not valid UTF-8; the theme list is kept");
        return;
    }
    std::erase_if(characters, IsWhiteSpace);
    if (characters.empty()) return;

    // First character of each code; a code that is empty or not UTF-8 never matches.
    std::vector<std::optional<char32_t>> codes;
    codes.reserve(themeCodes.size());
    for (const ThemePair& pair : themeCodes) {
        std::size_t pos = 0;
        codes.push_back(pair.code.empty() ? std::nullopt : NextCodePoint(pair.code, pos));
    }

    std::vector<engine::Ref<KV_ThemeData>> ordered;
    for (char32_t c : characters) {
        for (std::size_t i = 0; i < themeCodes.size(); ++i) {
            if (codes[i] == c) {
                ordered.push_back(themeCodes[i].theme);
                // The first pair with this code wins. Without the break, two pairs sharing a code
                // would both be added for one character.
                break;
            }
        }
    }
    manager->themes = std::move(ordered);
}

}  // namespace Kelvane::Utility::Themes
