#pragma once

#include <cstddef>
#include <string_view>

namespace engine {

// Case folding for protocol tokens, header names, culture names and the
// symbols of number texts: ASCII letters only, whatever the culture, so that
// "I" never folds to a dotless i and bytes of UTF-8 text pass untouched.

constexpr char AsciiToLower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Whether a and b are the same text but for the case of ASCII letters.
constexpr bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (AsciiToLower(a[i]) != AsciiToLower(b[i])) return false;
    return true;
}

}  // namespace engine
