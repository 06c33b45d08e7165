/*
 * Turns numbers into text under a format string and a culture. ParseSpecifier reads the format as
 * a letter with a precision or as a custom pattern, and an unusable one falls back to plain "G",
 * so formatting never reports failure. The value becomes decimal Digits through std::to_chars,
 * which the Load functions or RoundDigits bring to the wanted length before a layout function
 * writes them with the culture's symbols. The standard layouts do not round, so that order must
 * hold. Plain decimal and hexadecimal integers skip Digits altogether.
 */
#include "engine/text/NumberFormat.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>

namespace engine {

namespace {

// A decimal number as the formatters lay it out: value = 0.d1 d2 d3... x
// 10^scale, no leading or trailing zeros; no digits means zero.
struct Digits {
    // Enough for any double with 99 decimals (309 integer digits + 99).
    static constexpr int kCapacity = 512;
    // Holds the characters '0' to '9', not their values. Entries from count on are unset and must
    // not be read.
    char d[kCapacity];
    int count = 0;
    // 1234.5 is digits 12345 with scale 4; 0.0012 is digits 12 with scale -2.
    int scale = 0;
    bool negative = false;
    // Floating values keep the sign of a value that rounds to zero ("-0.00").
    bool floating = false;
};

// Reads what std::to_chars wrote ("-1.2345e+07", "123.450", "0.0012").
void LoadChars(Digits& n, const char* p, const char* last) {
    n.count = 0;
    // The minus is skipped, not stored: callers set negative from the value itself.
    if (p < last && *p == '-') ++p;
    int beforePoint = 0;
    int leadingZeros = 0;
    bool seenPoint = false;
    bool leading = true;
    int exponent = 0;
    for (; p < last; ++p) {
        const char c = *p;
        if (c == '.') {
            seenPoint = true;
            continue;
        }
        if (c == 'e' || c == 'E') {
            ++p;
            bool negativeExponent = false;
            // std::from_chars accepts no leading '+', so the sign is read by hand.
            if (p < last && (*p == '+' || *p == '-')) negativeExponent = *p++ == '-';
            std::from_chars(p, last, exponent);
            if (negativeExponent) exponent = -exponent;
            break;
        }
        if (!seenPoint) ++beforePoint;
        if (leading && c == '0') {
            ++leadingZeros;
            continue;
        }
        leading = false;
        if (n.count < Digits::kCapacity) n.d[n.count++] = c;
    }
    while (n.count > 0 && n.d[n.count - 1] == '0') --n.count;
    // A 0 before the point is in both counts and cancels out. "0.0012" has 1 place before the
    // point and 3 leading zeros, so scale 1 - 3 = -2; "1.2345e+07" gives 1 - 0 + 7 = 8.
    n.scale = n.count == 0 ? 0 : beforePoint - leadingZeros + exponent;
}

// F stays the value's own type, because shortest means the fewest digits that read back as the
// same F: 0.1f gives the single digit 1, while the same value widened to double would need many
// more.
template <class F>
void LoadShortest(Digits& n, F value) {
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    LoadChars(n, buffer, result.ptr);
}

// Correctly rounded to `digits` significant digits, ties to even.
void LoadSignificant(Digits& n, double value, int digits) {
    // The extra 32 characters leave room for a sign, a point and an exponent. The digits argument
    // must be at least 1, since one digit always stands before the point.
    char buffer[Digits::kCapacity + 32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value,
                                      std::chars_format::scientific, digits - 1);
    LoadChars(n, buffer, result.ptr);
}

// Correctly rounded to `decimals` decimals, ties to even.
void LoadFixed(Digits& n, double value, int decimals) {
    char buffer[Digits::kCapacity + 32];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    LoadChars(n, buffer, result.ptr);
}

// LoadChars strips trailing zeros, so 1200 is kept as 12 with scale 4.
void LoadInteger(Digits& n, uint64_t magnitude, bool negative) {
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude);
    LoadChars(n, buffer, result.ptr);
    n.negative = negative;
    n.floating = false;
}

// Keeps the first `pos` digits. Digits that came correctly rounded (standard
// formats of floating values) are only cut; otherwise the cut rounds half
// away from zero on the digits at hand.
void RoundDigits(Digits& n, int pos, bool correctlyRounded) {
    // pos may lie before the first digit or past the last. Only a cut inside the digits can round
    // up; with a negative pos the value is below a tenth of the last place shown and goes to zero.
    int i = std::clamp(pos, 0, n.count);
    // The carry runs left and drops the nines it meets: 1996 cut to 3 digits has a 6 behind the
    // cut, loses both nines and raises 1 to 2. The scale stays 4, so the result is 2000.
    if (i == pos && !correctlyRounded && i < n.count && n.d[i] >= '5') {
        while (i > 0 && n.d[i - 1] == '9') --i;
        if (i > 0) {
            ++n.d[i - 1];
        } else {
            // The carry ran off the front: 0.996 cut to 2 digits becomes a single 1 with the scale
            // one higher, so 1. A cut at position 0 ends here too, taking 0.5 to 1.
            ++n.scale;
            n.d[0] = '1';
            i = 1;
        }
    } else {
        while (i > 0 && n.d[i - 1] == '0') --i;
    }
    // With no digits left the scale goes back to 0, so the layouts write a single 0. The percent
    // format relies on this: its shift by 2 would otherwise print zero as "00.00".
    if (i == 0) {
        if (!n.floating) n.negative = false;
        n.scale = 0;
    }
    n.count = i;
}

void AppendUnsigned(std::string& out, uint64_t value, int minDigits) {
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    const int length = static_cast<int>(result.ptr - buffer);
    // A minDigits of 0 or -1, the mark for no precision, pads nothing.
    if (minDigits > length) out.append(static_cast<std::size_t>(minDigits - length), '0');
    out.append(buffer, result.ptr);
}

void AppendExponent(std::string& out, int value, char expChar, int minDigits, bool positiveSign,
                    const Culture& c) {
    out += expChar;
    // A negative exponent gets its sign regardless; positiveSign only decides whether a plus is
    // written.
    if (value < 0) {
        out += c.negativeSign;
        value = -value;
    } else if (positiveSign) {
        out += c.positiveSign;
    }
    AppendUnsigned(out, static_cast<uint64_t>(value), minDigits);
}

// Past the last stored digit it gives '0' and leaves index alone, which puts back the trailing
// zeros that LoadChars stripped.
char DigitAt(const Digits& n, int& index) { return index < n.count ? n.d[index++] : '0'; }

// "G": fixed notation unless the exponent is out of reach of `maxDigits`.
void AppendGeneral(std::string& out, const Digits& n, int maxDigits, char expChar,
                   const Culture& c) {
    int digPos = n.scale;
    bool scientific = false;
    // 0.0001 has scale -3 and is still written in full; 0.00001 has -4 and becomes 1E-05. At the
    // other end, 1234.5 cut to 3 digits has scale 4, above a maxDigits of 3, and becomes 1.23E+03.
    if (digPos > maxDigits || digPos < -3) {
        digPos = 1;
        scientific = true;
    }
    int index = 0;
    if (digPos > 0) {
        for (; digPos > 0; --digPos) out += DigitAt(n, index);
    } else {
        out += '0';
    }
    if (index < n.count || digPos < 0) {
        out += c.decimalSeparator;
        for (; digPos < 0; ++digPos) out += '0';
        while (index < n.count) out += n.d[index++];
    }
    // One digit stands before the point, so the exponent is one less than the scale.
    if (scientific) AppendExponent(out, n.scale - 1, expChar, 2, true, c);
}

// maxDigits includes the digit before the point: 3 gives 1.23E+004. Missing digits are filled with
// zeros.
void AppendScientific(std::string& out, const Digits& n, int maxDigits, char expChar,
                      const Culture& c) {
    int index = 0;
    out += DigitAt(n, index);
    if (maxDigits != 1) out += c.decimalSeparator;
    for (int k = 1; k < maxDigits; ++k) out += DigitAt(n, index);
    // Zero has scale 0, which would otherwise show as an exponent of -1.
    AppendExponent(out, n.count == 0 ? 0 : n.scale - 1, expChar, 3, true, c);
}

// The digits must already be cut to the wanted decimals: what is left over is not written and does
// not round the rest.
void AppendFixed(std::string& out, const Digits& n, int decimals, bool grouped, const Culture& c) {
    const int digPos = n.scale;
    int index = 0;
    if (digPos > 0) {
        for (int i = 0; i < digPos; ++i) {
            out += DigitAt(n, index);
            // Counts the integer digits still to come: for 1234567 it is 6 after the 1 and 3 after
            // the 4, which is where separators go.
            const int remaining = digPos - 1 - i;
            if (grouped && remaining > 0 && remaining % 3 == 0) out += c.groupSeparator;
        }
    } else {
        out += '0';
    }
    if (decimals > 0) {
        out += c.decimalSeparator;
        int left = decimals;
        if (digPos < 0) {
            // Zeros between the point and the first digit: 0.0012 has scale -2, so two zeros come
            // before the 1 and the 2.
            const int zeros = std::min(-digPos, left);
            out.append(static_cast<std::size_t>(zeros), '0');
            left -= zeros;
        }
        for (; left > 0; --left) out += DigitAt(n, index);
    }
}

// A number pattern of the culture ("-#", "# %"): '#' the grouped number.
void AppendPattern(std::string& out, std::string_view pattern, const Digits& n, int decimals,
                   const Culture& c) {
    // Going byte by byte suits UTF-8: the bytes of a no-break space match none of the symbols and
    // are copied as they are.
    for (const char ch : pattern) {
        if (ch == '#')
            AppendFixed(out, n, decimals, true, c);
        else if (ch == '-')
            out += c.negativeSign;
        else if (ch == '%')
            out += c.percentSymbol;
        else
            out += ch;
    }
}

// The "F" and "N" forms of digits already rounded to `decimals`.
void AppendFixedOrNumber(std::string& out, char upper, const Digits& n, int decimals,
                         const Culture& c) {
    // "F" has no grouping and puts the sign straight in front; "N" groups and lets the culture
    // place the sign. In the invariant culture -1234.5 gives -1234.50 and -1,234.50.
    if (upper == 'F') {
        if (n.negative) out += c.negativeSign;
        AppendFixed(out, n, decimals, false, c);
    } else if (n.negative) {
        AppendPattern(out, c.numberNegativePattern, n, decimals, c);
    } else {
        AppendFixed(out, n, decimals, true, c);
    }
}

// ---- custom patterns ----------------------------------------------------

bool IsPerMille(std::string_view f, std::size_t i) { return f.substr(i, 3) == "\u2030"; }

// Start of section `section` (0 positive, 1 negative, 2 zero); the first
// section when that one is absent or empty.
std::size_t FindSection(std::string_view f, int section) {
    if (section == 0) return 0;
    // Quoted text and escaped characters are passed over, so a ';' inside them does not end a
    // section.
    std::size_t src = 0;
    while (src < f.size()) {
        const char ch = f[src++];
        if (ch == '\'' || ch == '"') {
            while (src < f.size() && f[src++] != ch) {
            }
        } else if (ch == '\\') {
            if (src < f.size()) ++src;
        } else if (ch == ';') {
            // In "0.0;(0.0)" section 1 starts at index 4. Section 2 is absent, so the loop runs
            // out and the first section serves.
            if (--section != 0) continue;
            if (src < f.size() && f[src] != ';') return src;
            return 0;
        }
    }
    return 0;
}

// Reads the chosen section twice: the first pass counts placeholders and works out the scaling,
// then n is rounded in place, and the second pass writes. Both passes must treat quotes, escapes
// and exponents alike, or digits and placeholders fall out of step.
void AppendCustom(std::string& out, Digits& n, std::string_view f, const Culture& c) {
    std::size_t section = FindSection(f, n.count == 0 ? 2 : n.negative ? 1 : 0);
    // decimalPos, firstDigit and lastDigit count placeholders: those before the point, those
    // before the first 0, and those up to and including the last 0. "#,##0.0#" gives 4, 3 and 5,
    // with a digitCount of 6.
    int digitCount, decimalPos, firstDigit, lastDigit, thousandPos, thousandCount, scaleAdjust;
    bool scientific, thousandSeps;
    for (;;) {
        digitCount = 0;
        decimalPos = -1;
        firstDigit = INT_MAX;
        lastDigit = 0;
        scientific = false;
        thousandPos = -1;
        thousandCount = 0;
        thousandSeps = false;
        scaleAdjust = 0;
        std::size_t src = section;
        while (src < f.size() && f[src] != ';') {
            if (IsPerMille(f, src)) {
                scaleAdjust += 3;
                src += 3;
                continue;
            }
            const char ch = f[src++];
            switch (ch) {
                case '#':
                    ++digitCount;
                    break;
                case '0':
                    if (firstDigit == INT_MAX) firstDigit = digitCount;
                    ++digitCount;
                    lastDigit = digitCount;
                    break;
                case '.':
                    if (decimalPos < 0) decimalPos = digitCount;
                    break;
                case ',':
                    // A comma before the first placeholder or after the point has no effect.
                    if (digitCount > 0 && decimalPos < 0) {
                        if (thousandPos >= 0) {
                            // Adjacent commas form one run. A comma found further on shows that
                            // the earlier run stood between placeholders, so it asks for grouping.
                            if (thousandPos == digitCount) {
                                ++thousandCount;
                                break;
                            }
                            thousandSeps = true;
                        }
                        thousandPos = digitCount;
                        thousandCount = 1;
                    }
                    break;
                case '%':
                    scaleAdjust += 2;
                    break;
                case '\'':
                case '"':
                    while (src < f.size() && f[src++] != ch) {
                    }
                    break;
                case '\\':
                    if (src < f.size()) ++src;
                    break;
                case 'E':
                case 'e':
                    // An E is an exponent only with a 0 behind it, directly or after a sign;
                    // otherwise it is plain text. Stepping over the zeros keeps them from counting
                    // as digit placeholders.
                    if ((src < f.size() && f[src] == '0') ||
                        (src + 1 < f.size() && (f[src] == '+' || f[src] == '-') &&
                         f[src + 1] == '0')) {
                        while (++src < f.size() && f[src] == '0') {
                        }
                        scientific = true;
                    }
                    break;
                default:
                    break;
            }
        }
        if (decimalPos < 0) decimalPos = digitCount;
        if (thousandPos >= 0) {
            // Commas right before the point divide by 1000 each: in "0,," both sit at position 1,
            // equal to decimalPos, so 1234567 goes from scale 7 to 1 and prints as 1. Elsewhere
            // they ask for grouping.
            if (thousandPos == decimalPos)
                scaleAdjust -= thousandCount * 3;
            else
                thousandSeps = true;
        }
        if (n.count != 0) {
            n.scale += scaleAdjust;
            // A fixed pattern keeps the integer digits plus one digit for each decimal place:
            // 3.14159 under "0.00" keeps 1 + 3 - 1 = 3. An exponent pattern keeps one digit for
            // each placeholder.
            const int pos = scientific ? digitCount : n.scale + digitCount - decimalPos;
            RoundDigits(n, pos, false);
            if (n.count == 0) {
                // The value rounded away, so a zero section takes over if there is one, and its
                // placeholders must be counted afresh. As n.count is now 0, the next round takes
                // the else branch and ends the loop.
                const std::size_t zeroSection = FindSection(f, 2);
                if (zeroSection != section) {
                    section = zeroSection;
                    continue;
                }
            }
        } else {
            if (!n.floating) n.negative = false;
            n.scale = 0;
        }
        break;
    }

    // From here positions count down towards the point and beyond: 1 is the units digit, 0 the
    // first decimal. firstDigit becomes the highest position that must show a 0, and lastDigit
    // ends one below the lowest; "000.00" gives 3 and -2.
    firstDigit = firstDigit < decimalPos ? decimalPos - firstDigit : 0;
    lastDigit = lastDigit > decimalPos ? decimalPos - lastDigit : 0;
    int digPos, adjust;
    if (scientific) {
        // Digits fill the places from the left whatever the scale, and the exponent makes up the
        // difference.
        digPos = decimalPos;
        adjust = 0;
    } else {
        digPos = std::max(n.scale, decimalPos);
        // Positive when the number has more integer digits than the pattern has places, negative
        // when leading places have no digit of their own: 5 under "000" gives 1 - 3 = -2.
        adjust = n.scale - decimalPos;
    }

    // Group separators go after the digit at each position 3, 6, 9...
    // counted from the decimal point, up to the digits actually written.
    int groupLimit = 0;
    if (thousandSeps) {
        const int totalDigits = digPos + (adjust < 0 ? adjust : 0);
        // Takes in the zeros the pattern forces as well as the number's own digits, so 5 under
        // "0,000" prints as 0,005.
        groupLimit = std::max(firstDigit, totalDigits);
    }
    const auto afterDigit = [&](int position) {
        if (thousandSeps && position > 1 && (position - 1) % 3 == 0 && position - 1 < groupLimit)
            out += c.groupSeparator;
    };

    const std::size_t start = out.size();
    const bool section0 = section == 0;
    // A negative section supplies its own look, so no sign is added there. With scale 0 the sign
    // waits until the end, as nothing may be written at all.
    if (n.negative && section0 && n.scale != 0) out += c.negativeSign;

    bool decimalWritten = false;
    int cur = 0;
    std::size_t src = section;
    while (src < f.size() && f[src] != ';') {
        if (IsPerMille(f, src)) {
            out += c.perMilleSymbol;
            src += 3;
            continue;
        }
        char ch = f[src++];
        if (adjust > 0 && (ch == '#' || ch == '0' || ch == '.')) {
            // More integer digits than placeholders: they all go here.
            while (adjust > 0) {
                // The point can trigger this too: 12.5 under ".00" writes 12 here, before the
                // separator.
                out += DigitAt(n, cur);
                afterDigit(digPos);
                --digPos;
                --adjust;
            }
        }
        switch (ch) {
            case '#':
            case '0': {
                char digit = 0;
                if (adjust < 0) {
                    ++adjust;
                    // A place above the number's first digit shows a 0 only from firstDigit down:
                    // 5 under "000" gets two zeros here, under "##0" none.
                    digit = digPos <= firstDigit ? '0' : 0;
                } else {
                    // Once the digits run out, zeros continue only as far as the last 0
                    // placeholder: 2 under "0.0#" gives 2.0.
                    digit = cur < n.count ? n.d[cur++] : digPos > lastDigit ? '0' : 0;
                }
                if (digit != 0) {
                    out += digit;
                    afterDigit(digPos);
                }
                --digPos;
                break;
            }
            case '.':
                if (digPos != 0 || decimalWritten) break;
                // The separator needs a 0 placeholder after the point, or digits left over for a
                // '#'. So "0.##" prints 5 as 5 and 5.5 as 5.5.
                if (lastDigit < 0 || (decimalPos < digitCount && cur < n.count)) {
                    out += c.decimalSeparator;
                    decimalWritten = true;
                }
                break;
            case '%':
                out += c.percentSymbol;
                break;
            // The first pass has already turned commas into scaling or grouping.
            case ',':
                break;
            case '\'':
            case '"':
                while (src < f.size() && f[src] != ch) out += f[src++];
                if (src < f.size()) ++src;
                break;
            case '\\':
                if (src < f.size()) out += f[src++];
                break;
            case 'E':
            case 'e': {
                // Taken by an E that is plain text and, since the flag is cleared after use, by a
                // second exponent in the same section.
                if (!scientific) {
                    out += ch;
                    if (src < f.size()) {
                        if (f[src] == '+' || f[src] == '-') out += f[src++];
                        while (src < f.size() && f[src] == '0') out += f[src++];
                    }
                    break;
                }
                bool positiveSign = false;
                int zeros = 0;
                // Tells "E0", "E+0" and "E-0" apart. Only the middle one shows a plus; a negative
                // exponent shows its minus under all three.
                if (src < f.size() && f[src] == '0') {
                    ++zeros;
                } else if (src + 1 < f.size() && f[src] == '+' && f[src + 1] == '0') {
                    positiveSign = true;
                } else if (src + 1 < f.size() && f[src] == '-' && f[src + 1] == '0') {
                } else {
                    out += ch;
                    break;
                }
                while (++src < f.size() && f[src] == '0') ++zeros;
                zeros = std::min(zeros, 10);
                // 12345 under "0.00E+00" was cut to 123 with scale 5; one place before the point
                // leaves 5 - 1 = 4, so 1.23E+04.
                const int exponent = n.count == 0 ? 0 : n.scale - decimalPos;
                AppendExponent(out, exponent, ch, zeros, positiveSign, c);
                scientific = false;
                break;
            }
            default:
                out += ch;
                break;
        }
    }
    // The sign goes in only if there is text to carry it: -0.001 under "#" rounds away and writes
    // nothing, and must not leave a lone minus.
    if (n.negative && section0 && n.scale == 0 && out.size() > start)
        out.insert(start, c.negativeSign);
}

// ---- format specifiers --------------------------------------------------

struct Specifier {
    char kind = 'G';  // 0 for a custom pattern
    int precision = -1;
    bool valid = true;
};

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Whatever is not a letter with an optional number counts as a custom pattern: "F2" gives F with
// precision 2, "F2x" is a pattern, and "F100" is marked invalid.
Specifier ParseSpecifier(std::string_view f) {
    Specifier specifier;
    if (f.empty()) return specifier;
    if (!IsLetter(f[0])) {
        specifier.kind = 0;
        return specifier;
    }
    specifier.kind = f[0];
    if (f.size() == 1) return specifier;
    int value = 0;
    for (std::size_t i = 1; i < f.size(); ++i) {
        if (f[i] < '0' || f[i] > '9') {
            specifier.kind = 0;  // a letter followed by anything else is a pattern
            specifier.precision = -1;
            return specifier;
        }
        // The cap keeps a long run of digits from overflowing int and is still far enough above 99
        // to be refused.
        value = std::min(value * 10 + (f[i] - '0'), 1000);
    }
    specifier.precision = value;
    if (value > 99) specifier.valid = false;
    return specifier;
}

char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool IsIntegerKind(char upper) {
    return upper == 'G' || upper == 'D' || upper == 'X' || upper == 'F' || upper == 'N' ||
           upper == 'E' || upper == 'P';
}

bool IsFloatingKind(char upper) {
    return upper == 'G' || upper == 'R' || upper == 'F' || upper == 'N' || upper == 'E' ||
           upper == 'P';
}

template <class F>
void AppendFloating(std::string& out, F value, std::string_view format, const Culture& c) {
    constexpr bool isFloat = std::is_same_v<F, float>;
    if (std::isnan(value)) {
        out += c.nanSymbol;
        return;
    }
    if (std::isinf(value)) {
        out += value < 0 ? c.negativeInfinitySymbol : c.positiveInfinitySymbol;
        return;
    }
    Specifier specifier = ParseSpecifier(format);
    // An unknown letter or a precision above 99 prints as plain "G".
    if (!specifier.valid || (specifier.kind != 0 && !IsFloatingKind(Upper(specifier.kind))))
        specifier = Specifier{};
    const char upper = Upper(specifier.kind);
    const bool lower = specifier.kind != upper;
    // Widening a float is exact, so 0.1f as "F10" shows the float's true value, 0.1000000015. Only
    // the shortest form needs the original type.
    const double wide = static_cast<double>(value);

    Digits n;
    n.floating = true;
    // signbit also sees the sign of -0.0, which a comparison with 0 would miss, so "G" gives -0.
    n.negative = std::signbit(value);
    // Zero loads nothing, because empty Digits with scale 0 already stand for it.
    const bool zero = value == 0;

    switch (upper) {
        case 'G':
        case 'R': {
            int maxDigits = specifier.precision;
            if (upper == 'R' || specifier.precision <= 0) {
                if (!zero) LoadShortest(n, value);
                // Decides how large a number is written in full and cuts nothing: the double 1e16
                // has scale 17 and prints all its zeros, 1e17 has 18 and becomes 1E+17.
                maxDigits = std::max(n.count, isFloat ? 9 : 17);
            } else if (!zero) {
                LoadSignificant(n, wide, specifier.precision);
            }
            if (n.negative) out += c.negativeSign;
            AppendGeneral(out, n, maxDigits, lower ? 'e' : 'E', c);
            return;
        }
        case 'E': {
            // The precision counts digits after the point, so the one before it is added.
            const int digits = (specifier.precision < 0 ? 6 : specifier.precision) + 1;
            if (!zero) LoadSignificant(n, wide, digits);
            if (n.negative) out += c.negativeSign;
            AppendScientific(out, n, digits, specifier.kind, c);
            return;
        }
        case 'F':
        case 'N': {
            const int decimals =
                specifier.precision < 0 ? c.numberDecimalDigits : specifier.precision;
            if (!zero) LoadFixed(n, wide, decimals);
            RoundDigits(n, n.scale + decimals, true);
            AppendFixedOrNumber(out, upper, n, decimals, c);
            return;
        }
        case 'P': {
            const int decimals =
                specifier.precision < 0 ? c.percentDecimalDigits : specifier.precision;
            // The shift below turns two of these decimals into integer digits: 0.12345 as "P1" is
            // rounded to 0.123 and then shifted to 12.3.
            if (!zero) LoadFixed(n, wide, decimals + 2);
            n.scale += 2;
            RoundDigits(n, n.scale + decimals, true);
            AppendPattern(out, n.negative ? c.percentNegativePattern : c.percentPositivePattern, n,
                          decimals, c);
            return;
        }
        default:
            // Cutting to 15 digits first removes binary residue before the pattern rounds half
            // away from zero. The double 2.675 is stored slightly low but reads as 2675 here, so
            // "0.00" gives 2.68 where "F2" gives 2.67.
            if (!zero) LoadSignificant(n, wide, isFloat ? 7 : 15);
            AppendCustom(out, n, format, c);
            return;
    }
}

}  // namespace

namespace detail {

// With the sign kept apart, the lowest 64-bit integer needs no special case: its magnitude, 2 to
// the power 63, fits in uint64_t. The width in bits matters only for "X".
void AppendInteger(std::string& out, uint64_t magnitude, bool negative, int bits,
                   std::string_view format, const Culture& c) {
    Specifier specifier = ParseSpecifier(format);
    if (!specifier.valid || (specifier.kind != 0 && !IsIntegerKind(Upper(specifier.kind))))
        specifier = Specifier{};
    const char upper = Upper(specifier.kind);
    const bool lower = specifier.kind != upper;

    if ((upper == 'G' && specifier.precision <= 0) || upper == 'D') {
        if (negative) out += c.negativeSign;
        // The sign is not counted in the padding: -42 as "D5" gives -00042.
        AppendUnsigned(out, magnitude, upper == 'D' ? specifier.precision : 1);
        return;
    }
    if (upper == 'X') {
        // Shifting a 64-bit value by 64 is undefined, hence the separate case. The mask trims the
        // two's complement to the type's width, so -1 gives FF for 8 bits and FFFF for 16.
        const uint64_t mask = bits >= 64 ? ~uint64_t{0} : (uint64_t{1} << bits) - 1;
        uint64_t v = negative ? (~magnitude + 1) & mask : magnitude;
        char buffer[16];
        int length = 0;
        const char* hex = lower ? "0123456789abcdef" : "0123456789ABCDEF";
        // Digits come out lowest first and are written back in reverse. Testing at the end gives
        // zero its one digit.
        do {
            buffer[length++] = hex[v & 0xF];
            v >>= 4;
        } while (v != 0);
        if (specifier.precision > length)
            out.append(static_cast<std::size_t>(specifier.precision - length), '0');
        while (length > 0) out += buffer[--length];
        return;
    }

    Digits n;
    LoadInteger(n, magnitude, negative);
    switch (upper) {
        case 'G':
            RoundDigits(n, specifier.precision, false);
            if (n.negative) out += c.negativeSign;
            AppendGeneral(out, n, specifier.precision, lower ? 'e' : 'E', c);
            return;
        case 'E': {
            const int digits = (specifier.precision < 0 ? 6 : specifier.precision) + 1;
            // An integer arrives with all its digits, so a tie goes away from zero: 125 as "E1"
            // gives 1.3E+002, while the double 125.0 is rounded to even and gives 1.2E+002.
            RoundDigits(n, digits, false);
            if (n.negative) out += c.negativeSign;
            AppendScientific(out, n, digits, specifier.kind, c);
            return;
        }
        case 'F':
        case 'N': {
            const int decimals =
                specifier.precision < 0 ? c.numberDecimalDigits : specifier.precision;
            RoundDigits(n, n.scale + decimals, false);
            AppendFixedOrNumber(out, upper, n, decimals, c);
            return;
        }
        case 'P': {
            const int decimals =
                specifier.precision < 0 ? c.percentDecimalDigits : specifier.precision;
            // 5 goes from scale 1 to 3 and prints as 500. The shift comes first because the cut
            // below counts from the new scale.
            n.scale += 2;
            RoundDigits(n, n.scale + decimals, false);
            AppendPattern(out, n.negative ? c.percentNegativePattern : c.percentPositivePattern, n,
                          decimals, c);
            return;
        }
        default:
            AppendCustom(out, n, format, c);
            return;
    }
}

}  // namespace detail

void AppendNumber(std::string& out, double value, std::string_view format, const Culture& culture) {
    AppendFloating(out, value, format, culture);
}

// Without its own overload a float would widen to double on the way in, and 0.1f would no longer
// print as 0.1.
void AppendNumber(std::string& out, float value, std::string_view format, const Culture& culture) {
    AppendFloating(out, value, format, culture);
}

std::string ToString(double value, std::string_view format, const Culture& culture) {
    std::string out;
    AppendFloating(out, value, format, culture);
    return out;
}

std::string ToString(float value, std::string_view format, const Culture& culture) {
    std::string out;
    AppendFloating(out, value, format, culture);
    return out;
}

// Stricter than formatting itself, which prints a format refused here as plain "G". A custom
// pattern passes whatever it holds.
bool IsValidNumberFormat(std::string_view format, bool forIntegers) {
    const Specifier specifier = ParseSpecifier(format);
    if (!specifier.valid) return false;
    if (specifier.kind == 0) return true;
    const char upper = Upper(specifier.kind);
    return forIntegers ? IsIntegerKind(upper) : IsFloatingKind(upper);
}

}  // namespace engine
