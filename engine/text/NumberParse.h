#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/text/Culture.h"

namespace engine {

// What a number text may contain besides digits, as .NET's NumberStyles.
// White space is ASCII space, tab, line feed, vertical tab, form feed and
// carriage return; signs, the decimal point and the group separator are the
// culture's.
enum class NumberStyles : uint32_t {
    None = 0,
    AllowLeadingWhite = 1,
    AllowTrailingWhite = 2,
    AllowLeadingSign = 4,
    AllowTrailingSign = 8,
    AllowDecimalPoint = 32,
    AllowThousands = 64,
    AllowExponent = 128,
    // int.TryParse: white space around, a leading sign, digits.
    Integer = AllowLeadingWhite | AllowTrailingWhite | AllowLeadingSign,
    // Integer plus a decimal point and an exponent ("-1.5e3").
    Float = Integer | AllowDecimalPoint | AllowExponent,
    // Integer plus a trailing sign, a decimal point and group separators.
    Number = Integer | AllowTrailingSign | AllowDecimalPoint | AllowThousands,
};

constexpr NumberStyles operator|(NumberStyles a, NumberStyles b) {
    return static_cast<NumberStyles>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr bool HasStyle(NumberStyles styles, NumberStyles flag) {
    return (static_cast<uint32_t>(styles) & static_cast<uint32_t>(flag)) != 0;
}

// Number parsing as .NET's TryParse: nothing on failure, never an exception.
// Integers fail on overflow and on a nonzero fraction (where a decimal point
// is allowed at all). Floating values round correctly to the nearest value,
// overflow to infinity and underflow to zero; the culture's NaN and infinity
// texts ("NaN", "Infinity", "-Infinity", any case) are read when the styles
// allow an exponent (so a digits-and-point-only parse never yields NaN).
//
// Defaults are those of int.TryParse / double.TryParse with the invariant
// culture, except that floating values default to NumberStyles::Float:
// "1,5" fails. (.NET's own double.TryParse(string) also allows group
// separators and reads "1,5" as 15; pass Float | AllowThousands for that.)
std::optional<int32_t> TryParseInt32(std::string_view text,
                                     NumberStyles styles = NumberStyles::Integer,
                                     const Culture& culture = Culture::Invariant());
std::optional<int64_t> TryParseInt64(std::string_view text,
                                     NumberStyles styles = NumberStyles::Integer,
                                     const Culture& culture = Culture::Invariant());
std::optional<float> TryParseFloat(std::string_view text, NumberStyles styles = NumberStyles::Float,
                                   const Culture& culture = Culture::Invariant());
std::optional<double> TryParseDouble(std::string_view text,
                                     NumberStyles styles = NumberStyles::Float,
                                     const Culture& culture = Culture::Invariant());

}  // namespace engine
