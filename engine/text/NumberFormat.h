#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/text/Culture.h"

namespace engine {

// Number text exactly as the modern .NET runtime (Core 3.0 and later) writes
// it, so every number the game shows or stores reads the same as it did in C#.
// The culture defaults to the invariant one; pass CurrentCulture() where the
// game formats in the device culture.
//
// Formats:
//  - empty, "G", "R": the shortest text that reads back to the same value
//    ("51.8" for 51.8f, "0.30000000000000004" for 0.1 + 0.2, "-0", "NaN",
//    "Infinity"). Exponent form ("1E+17", "5E-05") when the magnitude is
//    below 0.0001 or its integer part has more than 17 digits for a double
//    (9 for a float): 1e16 prints "10000000000000000", 1e9f prints "1E+09".
//  - "Gn": n significant digits; "En": scientific with n decimals ("1.234568E+004").
//  - "Fn" fixed, "Nn" fixed with "," groups, "Pn" percent (times 100), n
//    decimals (default 2). For floating values these round the exact binary
//    value, ties to even: 2.5 "F0" gives "2", 0.125 "F2" gives "0.12" (the old
//    .NET Framework gave "3" and "0.13"), 1234567.891 "N2" "1,234,567.89".
//    Negative values that round to zero keep their sign ("-0.00"), as .NET does.
//  - "Dn" (integers): at least n digits, zero padded, sign in front ("-05").
//  - "Xn" (integers): hexadecimal, two's complement of the value's width.
//  - anything else is a custom pattern: '0' digit, '#' optional digit, '.'
//    decimal point, ',' grouping (or scaling by 1000 just before the point),
//    '%' and '\u2030' (times 100 / 1000), "E+0" exponents, quoted literals, '\'
//    escapes and up to three ';' sections (positive;negative;zero). A double
//    is first cut to 15 significant digits (a float to 7), then the pattern
//    rounds half away from zero on those digits: 2.5 "0" gives "3", 0.125
//    "0.00" gives "0.13".
// A standard format that does not apply to the type ("D" on a double, a
// precision above 99) writes the "G" text; IsValidNumberFormat tells a content
// loader beforehand.
//
// The Append forms add to the caller's string and allocate nothing once it
// has the capacity (timer texts reuse one string every frame).

std::string ToString(double value, std::string_view format = {},
                     const Culture& culture = Culture::Invariant());
std::string ToString(float value, std::string_view format = {},
                     const Culture& culture = Culture::Invariant());

void AppendNumber(std::string& out, double value, std::string_view format = {},
                  const Culture& culture = Culture::Invariant());
void AppendNumber(std::string& out, float value, std::string_view format = {},
                  const Culture& culture = Culture::Invariant());

namespace detail {
void AppendInteger(std::string& out, uint64_t magnitude, bool negative, int bits,
                   std::string_view format, const Culture& culture);

template <class T>
concept FormattableInteger = std::integral<T> && !std::same_as<T, bool> && !std::same_as<T, char> &&
                             !std::same_as<T, char8_t> && !std::same_as<T, char16_t> &&
                             !std::same_as<T, char32_t> && !std::same_as<T, wchar_t>;
}  // namespace detail

template <detail::FormattableInteger T>
void AppendNumber(std::string& out, T value, std::string_view format = {},
                  const Culture& culture = Culture::Invariant()) {
    using U = std::make_unsigned_t<T>;
    bool negative = false;
    if constexpr (std::is_signed_v<T>) negative = value < 0;
    // Magnitude without overflow for the most negative value.
    const U magnitude =
        negative ? static_cast<U>(U(0) - static_cast<U>(value)) : static_cast<U>(value);
    detail::AppendInteger(out, static_cast<uint64_t>(magnitude), negative,
                          static_cast<int>(sizeof(T) * 8), format, culture);
}

template <detail::FormattableInteger T>
std::string ToString(T value, std::string_view format = {},
                     const Culture& culture = Culture::Invariant()) {
    std::string out;
    AppendNumber(out, value, format, culture);
    return out;
}

// Whether `format` is one the formatters understand for integers
// (`forIntegers`) or for floating values; custom patterns always are.
bool IsValidNumberFormat(std::string_view format, bool forIntegers);

}  // namespace engine
