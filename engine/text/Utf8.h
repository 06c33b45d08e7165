#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace engine {

// Characters of UTF-8 text, for code that reveals or counts text letter by
// letter. A character is a code point: every byte that does not continue a
// sequence (10xxxxxx) starts one, so a stray or cut sequence still counts
// and nothing is ever skipped or read past the end.

inline int32_t CharacterCount(std::string_view text) {
    int32_t count = 0;
    for (const char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
    return count;
}

// The bytes of the first `characters` characters of `text` (all of it when
// it has fewer; none for 0 or less).
inline std::string_view FirstCharacters(std::string_view text, int32_t characters) {
    if (characters <= 0) return text.substr(0, 0);
    std::size_t end = 0;
    for (int32_t seen = 0; end < text.size(); ++end) {
        if ((static_cast<unsigned char>(text[end]) & 0xC0) != 0x80 && seen++ == characters) break;
    }
    return text.substr(0, end);
}

}  // namespace engine
