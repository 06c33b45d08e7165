/*
 * Turns number text into integers or floating values in two stages. A scan reduces the text to a
 * plain run of digits, a power of ten and a sign, checking it against the allowed styles and the
 * culture's signs and separators. The integer path then rebuilds the value digit by digit with
 * overflow checks, while the floating path rewrites the digits in a culture-free form for the
 * standard library to round. NaN and infinity words are tried only after the scan has rejected the
 * text.
 */
#include "engine/text/NumberParse.h"

#include <charconv>
#include <limits>
#include <type_traits>

#include "engine/text/Ascii.h"

namespace engine {

namespace {

bool IsWhite(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// An empty token never matches; otherwise a culture with an empty separator would keep the scan
// loop matching without moving forward. The index may equal the length, but substr throws beyond
// it, so callers must stay within the text.
bool At(std::string_view s, std::size_t i, std::string_view token) {
    return !token.empty() && s.substr(i, token.size()) == token;
}

// The digits of a number text: value = 0.d1 d2... x 10^scale.
struct Scanned {
    // More than the 767 significant digits any double can need; further
    // digits only decide the rounding, which `truncated` keeps.
    static constexpr int kMaxDigits = 800;
    // Not initialised: only the first `count` entries hold digits.
    char digits[kMaxDigits];
    int count = 0;
    int scale = 0;
    bool negative = false;
    bool truncated = false;
};

// Expects a fresh `out`, since count and scale are adjusted from their starting values. On false,
// `out` may be partly filled and must not be used.
bool Scan(std::string_view s, NumberStyles styles, const Culture& c, Scanned& out) {
    const std::size_t n = s.size();
    std::size_t i = 0;
    const auto skipWhite = [&] {
        while (i < n && IsWhite(s[i])) ++i;
    };
    if (HasStyle(styles, NumberStyles::AllowLeadingWhite)) skipWhite();
    bool signSeen = false;
    if (HasStyle(styles, NumberStyles::AllowLeadingSign)) {
        if (At(s, i, c.negativeSign)) {
            out.negative = signSeen = true;
            i += c.negativeSign.size();
        } else if (At(s, i, c.positiveSign)) {
            signSeen = true;
            i += c.positiveSign.size();
        }
    }

    bool anyDigit = false;
    bool point = false;
    bool significant = false;
    while (i < n) {
        const char ch = s[i];
        if (IsDigit(ch)) {
            anyDigit = true;
            if (ch != '0' || significant) {
                significant = true;
                if (out.count < Scanned::kMaxDigits)
                    out.digits[out.count++] = ch;
                else if (ch != '0')
                    out.truncated = true;
                // Counts integer digits even when the buffer is full, so the magnitude stays
                // right. "120.5" gives digits 1205 and scale 3; "0.05" gives digit 5 and scale -1.
                if (!point) ++out.scale;
            } else if (point) {
                --out.scale;  // a zero between the point and the first digit
            }
            ++i;
            continue;
        }
        if (HasStyle(styles, NumberStyles::AllowDecimalPoint) && !point &&
            At(s, i, c.decimalSeparator)) {
            point = true;
            i += c.decimalSeparator.size();
            continue;
        }
        // Group sizes are not checked: with a "," separator, "1,2,,3" reads as 123. A separator
        // before the first digit or after the point ends the number.
        if (HasStyle(styles, NumberStyles::AllowThousands) && anyDigit && !point &&
            At(s, i, c.groupSeparator)) {
            i += c.groupSeparator.size();
            continue;
        }
        break;
    }
    if (!anyDigit) return false;

    if (HasStyle(styles, NumberStyles::AllowExponent) && i < n && (s[i] == 'e' || s[i] == 'E')) {
        std::size_t j = i + 1;
        bool negativeExponent = false;
        if (At(s, j, c.negativeSign)) {
            negativeExponent = true;
            j += c.negativeSign.size();
        } else if (At(s, j, c.positiveSign)) {
            j += c.positiveSign.size();
        }
        // `i` moves past the 'e' only once a digit follows it.
        if (j < n && IsDigit(s[j])) {
            int exponent = 0;
            // Digits past the cap are still consumed but no longer counted, so the exponent stays
            // at or below 999999 and cannot overflow the int.
            for (; j < n && IsDigit(s[j]); ++j)
                if (exponent < 100000) exponent = exponent * 10 + (s[j] - '0');
            out.scale += negativeExponent ? -exponent : exponent;
            i = j;
        }
        // Without exponent digits the 'e' is left over and the text fails.
    }

    const bool trailingWhite = HasStyle(styles, NumberStyles::AllowTrailingWhite);
    if (trailingWhite) skipWhite();
    // A sign at the front rules out one at the back, so "-5-" fails on the leftover character.
    if (HasStyle(styles, NumberStyles::AllowTrailingSign) && !signSeen) {
        if (At(s, i, c.negativeSign)) {
            out.negative = true;
            i += c.negativeSign.size();
        } else if (At(s, i, c.positiveSign)) {
            i += c.positiveSign.size();
        }
        if (trailingWhite) skipWhite();
    }
    if (i != n) return false;

    // Trailing zeros say nothing, unless digits were dropped after them.
    if (!out.truncated)
        while (out.count > 0 && out.digits[out.count - 1] == '0') --out.count;
    // "0.000" arrives here with scale -3; zero always leaves with no digits and scale 0, and keeps
    // its sign.
    if (out.count == 0) out.scale = 0;
    return true;
}

template <class Int>
std::optional<Int> ParseInteger(std::string_view text, NumberStyles styles, const Culture& c) {
    Scanned s;
    if (!Scan(text, styles, c, s)) return std::nullopt;
    if (s.count == 0) return Int{0};
    // With a decimal point allowed, "1.5" has two digits but scale 1 and fails, while "1.0" has
    // lost its zero and passes, as does "1.5e1" with scale 2. The largest uint64_t has 20 digits,
    // which bounds the loop below.
    if (s.scale < s.count || s.scale > 20) return std::nullopt;  // a fraction, or too long
    uint64_t value = 0;
    for (int i = 0; i < s.scale; ++i) {
        // Positions past the stored digits are the stripped zeros: "1200" is digits 12 with scale
        // 4.
        const uint64_t digit = i < s.count ? static_cast<uint64_t>(s.digits[i] - '0') : 0;
        // Tested before multiplying, because a wrapped value could look small enough to pass the
        // range checks below.
        if (value > (std::numeric_limits<uint64_t>::max() - digit) / 10) return std::nullopt;
        value = value * 10 + digit;
    }
    using U = std::make_unsigned_t<Int>;
    const uint64_t max = static_cast<uint64_t>(std::numeric_limits<Int>::max());
    if (s.negative) {
        // The negative side reaches one further: for int32_t, 2147483648 is accepted here, and
        // negating it as unsigned avoids signed overflow.
        if (value > max + 1) return std::nullopt;
        return static_cast<Int>(static_cast<U>(U(0) - static_cast<U>(value)));
    }
    if (value > max) return std::nullopt;
    return static_cast<Int>(value);
}

template <class F>
std::optional<F> ParseSymbol(std::string_view text, NumberStyles styles, const Culture& c) {
    std::size_t first = 0, last = text.size();
    if (HasStyle(styles, NumberStyles::AllowLeadingWhite))
        while (first < last && IsWhite(text[first])) ++first;
    if (HasStyle(styles, NumberStyles::AllowTrailingWhite))
        while (last > first && IsWhite(text[last - 1])) --last;
    const std::string_view t = text.substr(first, last - first);
    constexpr F inf = std::numeric_limits<F>::infinity();
    constexpr F nan = std::numeric_limits<F>::quiet_NaN();
    const Culture& inv = Culture::Invariant();
    // The invariant symbols are tried second, so "NaN" and "Infinity" are read under other
    // cultures too.
    for (const Culture* k : {&c, &inv}) {
        if (EqualsIgnoreCase(t, k->positiveInfinitySymbol)) return inf;
        if (EqualsIgnoreCase(t, k->negativeInfinitySymbol)) return -inf;
        if (EqualsIgnoreCase(t, k->nanSymbol)) return nan;
        if (At(t, 0, k->positiveSign)) {
            const std::string_view rest = t.substr(k->positiveSign.size());
            if (EqualsIgnoreCase(rest, k->positiveInfinitySymbol)) return inf;
            if (EqualsIgnoreCase(rest, k->nanSymbol)) return nan;
        }
        if (At(t, 0, k->negativeSign) &&
            EqualsIgnoreCase(t.substr(k->negativeSign.size()), k->nanSymbol))
            return nan;
    }
    return std::nullopt;
}

template <class F>
std::optional<F> ParseFloating(std::string_view text, NumberStyles styles, const Culture& c) {
    Scanned s;
    if (!Scan(text, styles, c, s)) {
        if (!HasStyle(styles, NumberStyles::AllowExponent)) return std::nullopt;
        return ParseSymbol<F>(text, styles, c);
    }
    F value = 0;
    if (s.count > 0) {
        // "0.<digits>e<scale>", which from_chars rounds correctly.
        char buffer[Scanned::kMaxDigits + 32];
        char* p = buffer;
        *p++ = '0';
        *p++ = '.';
        for (int i = 0; i < s.count; ++i) *p++ = s.digits[i];
        // Stands for the dropped nonzero digits: it keeps a value just above a halfway point from
        // being rounded as an exact tie.
        if (s.truncated) *p++ = '1';
        *p++ = 'e';
        p = std::to_chars(p, buffer + sizeof buffer, s.scale).ptr;
        const auto result = std::from_chars(buffer, p, value, std::chars_format::general);
        // from_chars leaves `value` untouched when out of range, so the scale tells overflow from
        // underflow: "1e400" has scale 401 and becomes infinity, "1e-400" has scale -399 and
        // becomes zero.
        if (result.ec == std::errc::result_out_of_range)
            value = s.scale > 0 ? std::numeric_limits<F>::infinity() : F(0);
        else if (result.ec != std::errc())
            return std::nullopt;
    }
    // Applied to zero as well, so "-0" gives negative zero.
    return s.negative ? -value : value;
}

}  // namespace

std::optional<int32_t> TryParseInt32(std::string_view text, NumberStyles styles,
                                     const Culture& culture) {
    return ParseInteger<int32_t>(text, styles, culture);
}

std::optional<int64_t> TryParseInt64(std::string_view text, NumberStyles styles,
                                     const Culture& culture) {
    return ParseInteger<int64_t>(text, styles, culture);
}

// Rounds once, straight to float; going through double could round twice and land on a
// neighbouring value.
std::optional<float> TryParseFloat(std::string_view text, NumberStyles styles,
                                   const Culture& culture) {
    return ParseFloating<float>(text, styles, culture);
}

std::optional<double> TryParseDouble(std::string_view text, NumberStyles styles,
                                     const Culture& culture) {
    return ParseFloating<double>(text, styles, culture);
}

}  // namespace engine
