// Text forms of DateTime: the culture formats and patterns, the lenient
// culture parse, and HTTP dates.

#include <charconv>

#include "engine/core/Runtime.h"
#include "engine/text/Ascii.h"
#include "engine/time/DateTime.h"

namespace engine {

namespace {

// ---- formatting ---------------------------------------------------------

void AppendPadded(std::string& out, int64_t value, int minDigits) {
    // 24 bytes hold any int64_t with its sign, so to_chars cannot run out of room. `minDigits`
    // only pads and never cuts: 2026 with 3 stays "2026". The zeros go in front of everything, a
    // sign included, so callers pass values of 0 or more.
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    const int length = static_cast<int>(result.ptr - buffer);
    if (minDigits > length) out.append(static_cast<std::size_t>(minDigits - length), '0');
    out.append(buffer, result.ptr);
}

// Length of the run of equal characters starting at `i`, which must lie inside `f`. It is at least
// 1, so a caller that advances by it always makes progress.
int RepeatCount(std::string_view f, std::size_t i) {
    std::size_t j = i;
    while (j < f.size() && f[j] == f[i]) ++j;
    return static_cast<int>(j - i);
}

// Bytes of the UTF-8 sequence that starts `text` (1 for ASCII).
std::size_t FirstCharLength(std::string_view text) {
    if (text.empty()) return 0;
    const unsigned char lead = static_cast<unsigned char>(text[0]);
    // The lead byte alone tells the length. A stray continuation byte (0x80 to 0xBF) counts as a
    // single byte.
    const std::size_t length = lead < 0x80    ? 1
                               : lead >= 0xF0 ? 4
                               : lead >= 0xE0 ? 3
                               : lead >= 0xC0 ? 2
                                              : 1;
    // A sequence cut off by the end of the text counts only the bytes that are there.
    return length < text.size() ? length : text.size();
}

// The offset that the z patterns and K print. Local and unspecified times both take the runtime
// clock's current offset, whatever date `t` holds.
int64_t OffsetFor(const DateTime& t) {
    if (t.Kind() == DateTimeKind::Utc) return 0;
    if (Runtime* runtime = Runtime::CurrentOrNull()) return runtime->Clock().LocalOffsetTicks();
    return 0;
}

// The sign is written first and the rest comes from the magnitude, so negative offsets divide
// cleanly. Minus five and a half hours gives "-5" for a token of 1, "-05" for 2 and "-05:30" for 3
// or more.
void AppendOffset(std::string& out, int64_t offsetTicks, int tokenLength) {
    out += offsetTicks < 0 ? '-' : '+';
    const int64_t magnitude = offsetTicks < 0 ? -offsetTicks : offsetTicks;
    const int64_t hours = magnitude / TimeSpan::TicksPerHour;
    const int64_t minutes = magnitude / TimeSpan::TicksPerMinute % 60;
    if (tokenLength <= 1) {
        AppendPadded(out, hours, 1);
    } else {
        AppendPadded(out, hours, 2);
        if (tokenLength >= 3) {
            out += ':';
            AppendPadded(out, minutes, 2);
        }
    }
}

// A time split into fields once, so that a pattern naming year, month and day does not repeat the
// calendar division for each. `fraction` runs from 0 to 9,999,999, and `dayOfWeek` is 0 for
// Sunday, which is how it indexes the culture's day names.
struct Parts {
    int year, month, day, hour, minute, second;
    int64_t fraction;  // ticks within the second
    int dayOfWeek;
};

Parts PartsOf(const DateTime& t) {
    Parts p;
    t.GetDate(p.year, p.month, p.day);
    p.hour = t.Hour();
    p.minute = t.Minute();
    p.second = t.Second();
    p.fraction = t.Ticks() % TimeSpan::TicksPerSecond;
    p.dayOfWeek = static_cast<int>(t.DayOfWeek());
    return p;
}

// Walks the pattern from left to right. Each case sets `n` to the number of pattern bytes it used,
// the whole run for a repeated letter, and the loop then steps over them. A case that leaves `n`
// at 1 consumes just the current byte.
void AppendPattern(std::string& out, const DateTime& t, const Parts& p, std::string_view f,
                   const Culture& c) {
    std::size_t i = 0;
    while (i < f.size()) {
        const char ch = f[i];
        int n = 1;
        switch (ch) {
            case 'g':
                n = RepeatCount(f, i);
                // One era text for a run of any length, as DateTime holds no years before 1.
                out += "A.D.";
                break;
            case 'h': {
                n = RepeatCount(f, i);
                // The 12-hour clock has no hour 0: 0 and 12 both show as 12, and 13 shows as 1.
                const int hour = p.hour % 12 == 0 ? 12 : p.hour % 12;
                AppendPadded(out, hour, n < 2 ? 1 : 2);
                break;
            }
            case 'H':
                n = RepeatCount(f, i);
                AppendPadded(out, p.hour, n < 2 ? 1 : 2);
                break;
            case 'm':
                n = RepeatCount(f, i);
                AppendPadded(out, p.minute, n < 2 ? 1 : 2);
                break;
            case 's':
                n = RepeatCount(f, i);
                AppendPadded(out, p.second, n < 2 ? 1 : 2);
                break;
            case 'f':
            case 'F': {
                n = RepeatCount(f, i);
                const int digits = n > 7 ? 7 : n;
                int64_t fraction = p.fraction;
                // The fraction holds seven digits, so the extra ones are dropped, not rounded.
                // With "fff", 500,000 ticks (0.05 s) is divided four times to 50, and padding to
                // three digits gives back the leading zero: "050".
                for (int k = digits; k < 7; ++k) fraction /= 10;
                int shown = digits;
                if (ch == 'F') {
                    // F also drops trailing zeros. The 50 from "FFF" becomes 5 with `shown` down
                    // to 2, which prints "05". `shown` must fall along with the value, or the
                    // padding would put the digits in the wrong place.
                    while (shown > 0 && fraction % 10 == 0) {
                        fraction /= 10;
                        --shown;
                    }
                }
                if (shown > 0)
                    AppendPadded(out, fraction, shown);
                else if (!out.empty() && out.back() == '.')
                    out.pop_back();  // "ss.FFF" of a whole second drops the point too
                break;
            }
            case 't': {
                n = RepeatCount(f, i);
                // A single t takes the first whole UTF-8 character, not the first byte, so a
                // designator outside ASCII is not cut in the middle. An empty designator adds
                // nothing.
                const std::string& designator = p.hour < 12 ? c.amDesignator : c.pmDesignator;
                if (n == 1)
                    out.append(designator, 0, FirstCharLength(designator));
                else
                    out += designator;
                break;
            }
            case 'd':
                n = RepeatCount(f, i);
                // For one or two letters the run length doubles as the minimum digit count: day 6
                // is "6" for d and "06" for dd.
                if (n <= 2)
                    AppendPadded(out, p.day, n);
                else
                    out += n == 3 ? c.abbreviatedDayNames[p.dayOfWeek] : c.dayNames[p.dayOfWeek];
                break;
            case 'M':
                n = RepeatCount(f, i);
                if (n <= 2)
                    AppendPadded(out, p.month, n);
                else
                    out +=
                        n == 3 ? c.abbreviatedMonthNames[p.month - 1] : c.monthNames[p.month - 1];
                break;
            case 'y':
                n = RepeatCount(f, i);
                // One or two letters show the year within its century, so 2005 is "5" or "05".
                // Longer runs show the full year, padded to the run's length.
                if (n <= 2)
                    AppendPadded(out, p.year % 100, n);
                else
                    AppendPadded(out, p.year, n);
                break;
            case 'z':
                n = RepeatCount(f, i);
                AppendOffset(out, OffsetFor(t), n);
                break;
            case 'K':
                // Z for UTC and "+hh:mm" for local. An unspecified time writes nothing, so the
                // text does not claim a zone.
                if (t.Kind() == DateTimeKind::Utc)
                    out += 'Z';
                else if (t.Kind() == DateTimeKind::Local)
                    AppendOffset(out, OffsetFor(t), 3);
                break;
            // A bare ':' or '/' is replaced by the culture's own separator. A pattern that needs
            // the literal character has to quote it, as the fixed formats in AppendTo do.
            case ':':
                out += c.timeSeparator;
                break;
            case '/':
                out += c.dateSeparator;
                break;
            case '\'':
            case '"': {
                // Copies up to the same kind of quote, so the other kind can stand inside as plain
                // text. A backslash makes the next character literal, even the closing quote.
                std::size_t j = i + 1;
                while (j < f.size() && f[j] != ch) {
                    if (f[j] == '\\' && j + 1 < f.size()) ++j;
                    out += f[j++];
                }
                // Counts the opening quote, the contents and the closing quote if there is one:
                // 'T' uses 3 bytes. An unclosed quote runs to the end of the pattern.
                n = static_cast<int>(j - i) + (j < f.size() ? 1 : 0);
                break;
            }
            case '%':
                // "%d": one pattern letter on its own rather than a standard format.
                if (i + 1 < f.size() && f[i + 1] != '%') {
                    // The recursion sees just the one letter and reuses the fields already split.
                    // AppendTo reads a lone "d" as the short date, so "%d" is how a caller gets
                    // the bare day number.
                    AppendPattern(out, t, p, f.substr(i + 1, 1), c);
                    n = 2;
                }
                break;
            case '\\':
                // The next byte is copied as it stands. A backslash at the very end of the pattern
                // writes nothing.
                if (i + 1 < f.size()) {
                    out += f[i + 1];
                    n = 2;
                }
                break;
            // Other bytes pass through one at a time. The bytes of a multi-byte UTF-8 character
            // are all 0x80 or above and match no case, so such characters come out whole.
            default:
                out += ch;
                break;
        }
        i += static_cast<std::size_t>(n);
    }
}

// Writes one or two patterns from a single split of the time. The joining space appears only when
// there is a second pattern, so a date-only format has no trailing blank.
void AppendPatterns(std::string& out, const DateTime& t, std::string_view first,
                    std::string_view second, const Culture& c) {
    const Parts p = PartsOf(t);
    AppendPattern(out, t, p, first, c);
    if (!second.empty()) {
        out += ' ';
        AppendPattern(out, t, p, second, c);
    }
}

// ---- parsing ------------------------------------------------------------

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool StartsWithIgnoreCase(std::string_view s, std::size_t i, std::string_view token) {
    // Needs `i` no greater than the size of `s`, as the subtraction is unsigned. An empty token
    // never matches; otherwise a culture without AM/PM designators would turn every time into AM.
    if (token.empty() || s.size() - i < token.size()) return false;
    for (std::size_t k = 0; k < token.size(); ++k)
        if (AsciiToLower(s[i + k]) != AsciiToLower(token[k])) return false;
    return true;
}

// ASCII white space, and the no-break spaces some platforms put before AM/PM.
std::size_t WhiteLength(std::string_view s, std::size_t i) {
    // This test also keeps `i` valid for the substr calls below, which shorten themselves at the
    // end of the text, so a cut sequence simply does not match.
    if (i >= s.size()) return 0;
    const char ch = s[i];
    if (ch == ' ' || (ch >= '\t' && ch <= '\r')) return 1;
    if (s.substr(i, 2) == "\u00A0") return 2;
    if (s.substr(i, 3) == "\u202F") return 3;
    return 0;
}

// A cursor over the text being parsed. Take moves only on a match, but the number readers may have
// moved `i` before they fail. Callers therefore give up on such a failure, and save and restore
// `i` around parts that are optional.
struct Reader {
    std::string_view s;
    std::size_t i = 0;

    bool AtEnd() const { return i >= s.size(); }
    // The '\0' at the end lets callers compare without a bounds check. Text may itself contain a
    // zero byte, so AtEnd is the test for being finished.
    char Peek() const { return i < s.size() ? s[i] : '\0'; }
    // Skips white space; true when there was any.
    bool SkipWhite() {
        const std::size_t start = i;
        while (std::size_t w = WhiteLength(s, i)) i += w;
        return i != start;
    }
    bool Take(char ch) {
        if (Peek() != ch) return false;
        ++i;
        return true;
    }
    // 1 to `maxDigits` digits, not followed by another digit.
    bool Number(int maxDigits, int& value, int& digits) {
        value = 0;
        digits = 0;
        while (!AtEnd() && IsDigit(s[i]) && digits < maxDigits) {
            value = value * 10 + (s[i++] - '0');
            ++digits;
        }
        // A longer run of digits is a failure, not a partial read: "123" with a limit of 2 is
        // refused instead of giving 12 and leaving the 3 behind.
        return digits > 0 && !(digits == maxDigits && !AtEnd() && IsDigit(s[i]));
    }
    bool Exactly(int count, int& value) {
        int digits;
        return Number(count, value, digits) && digits == count;
    }
    // `count` digits, whatever follows.
    bool Digits(int count, int& value) {
        // Does not look at what follows, which lets the hours of "+0530" be read while the minutes
        // come directly after them.
        value = 0;
        for (int k = 0; k < count; ++k, ++i) {
            if (AtEnd() || !IsDigit(s[i])) return false;
            value = value * 10 + (s[i] - '0');
        }
        return true;
    }
};

// A fixed split, 49 to 2049 and 50 to 1950, unlike RecentYear below, which moves with the clock.
int ExpandTwoDigitYear(int year) { return year <= 49 ? 2000 + year : 1900 + year; }

enum class DateOrder { MonthDayYear, DayMonthYear, YearMonthDay };

// The first M, d or y in the culture's short date pattern decides: "dd.MM.yyyy" is day first. A
// pattern with none of them counts as month first.
DateOrder OrderOf(const Culture& c) {
    for (const char ch : c.shortDatePattern) {
        if (ch == 'M') return DateOrder::MonthDayYear;
        if (ch == 'd') return DateOrder::DayMonthYear;
        if (ch == 'y') return DateOrder::YearMonthDay;
    }
    return DateOrder::MonthDayYear;
}

// Reads a date, then an optional time, AM/PM designator and zone, in that order. Each optional
// stage remembers its starting position and goes back there when it finds nothing. Text that no
// stage consumed is then caught by the check for the end.
std::optional<DateTime> ParseGeneral(std::string_view text, const Culture& c) {
    Reader r{text};
    r.SkipWhite();

    int n[3], len[3];
    if (!r.Number(4, n[0], len[0])) return std::nullopt;
    const char separator = r.Peek();
    if (separator != '/' && separator != '-' && separator != '.') return std::nullopt;
    ++r.i;
    // The second separator must repeat the first, so "1/2-2026" is refused.
    if (!r.Number(4, n[1], len[1]) || !r.Take(separator) || !r.Number(4, n[2], len[2]))
        return std::nullopt;

    // A first number of three or four digits can only be a year, so it overrides the culture's
    // order.
    const DateOrder order = len[0] >= 3 ? DateOrder::YearMonthDay : OrderOf(c);
    int year, month, day, yearDigits;
    switch (order) {
        case DateOrder::MonthDayYear:
            month = n[0], day = n[1], year = n[2], yearDigits = len[2];
            if (len[0] > 2 || len[1] > 2) return std::nullopt;
            break;
        case DateOrder::DayMonthYear:
            day = n[0], month = n[1], year = n[2], yearDigits = len[2];
            // Only the year may have more than two digits. The range of day and month is left to
            // TryCreate, which knows the month lengths.
            if (len[0] > 2 || len[1] > 2) return std::nullopt;
            break;
        default:
            year = n[0], month = n[1], day = n[2], yearDigits = len[0];
            if (len[1] > 2 || len[2] > 2) return std::nullopt;
            break;
    }
    if (yearDigits <= 2) year = ExpandTwoDigitYear(year);
    // The 'T' before a time is accepted only after this form, a four-digit year first with dashes.
    const bool isoDate = separator == '-' && len[0] == 4;

    int hour = 0, minute = 0, second = 0;
    int64_t fraction = 0;
    int64_t offsetTicks = 0;
    bool utc = false;
    const std::size_t afterDate = r.i;
    bool hasTime = false;
    if (isoDate && r.Take('T')) {
        // A time needs either that 'T' or white space followed by a digit. White space with
        // anything else after it is handed back, and the final check decides whether it was merely
        // trailing.
        hasTime = true;
    } else if (r.SkipWhite() && IsDigit(r.Peek())) {
        hasTime = true;
    } else {
        r.i = afterDate;
    }
    if (hasTime) {
        int digits;
        if (!r.Number(2, hour, digits) || !r.Take(':') || !r.Number(2, minute, digits))
            return std::nullopt;
        if (r.Take(':')) {
            if (!r.Number(2, second, digits)) return std::nullopt;
            if (r.Peek() == '.') {
                ++r.i;
                int count = 0;
                // Collects up to seven digits, the resolution of a tick, and an eighth fails the
                // parse. Shorter fractions are scaled up afterwards: ".5" reads as 5 with a count
                // of 1, and six more factors of ten make it 5,000,000 ticks.
                while (!r.AtEnd() && IsDigit(r.Peek()) && count < 7) {
                    fraction = fraction * 10 + (r.s[r.i++] - '0');
                    ++count;
                }
                if (count == 0 || IsDigit(r.Peek())) return std::nullopt;
                for (; count < 7; ++count) fraction *= 10;
            }
        }
        const std::size_t beforeDesignator = r.i;
        r.SkipWhite();
        const Culture& english = Culture::Invariant();
        bool am = false, pm = false;
        // The culture's own designators are tried first, then the invariant ones, so "PM" is
        // understood in a culture that writes something else or has none.
        for (const Culture* k : {&c, &english}) {
            if (am || pm) break;
            if (StartsWithIgnoreCase(r.s, r.i, k->amDesignator)) {
                am = true;
                r.i += k->amDesignator.size();
            } else if (StartsWithIgnoreCase(r.s, r.i, k->pmDesignator)) {
                pm = true;
                r.i += k->pmDesignator.size();
            }
        }
        if (am || pm) {
            // A designator needs a 12-hour time, so "15:00 PM" is refused. 12 AM becomes 0, 12 PM
            // stays 12 and 3 PM becomes 15. Without a designator, hours beyond 23 are refused
            // later by TryCreate.
            if (hour > 12) return std::nullopt;
            if (am && hour == 12) hour = 0;
            if (pm && hour < 12) hour += 12;
        } else {
            r.i = beforeDesignator;
        }
        const std::size_t beforeZone = r.i;
        r.SkipWhite();
        if (r.Take('Z') || r.Take('z')) {
            utc = true;
        } else if (r.Peek() == '+' || r.Peek() == '-') {
            const bool negative = r.s[r.i++] == '-';
            int oh = 0, om = 0;
            // The hours always take two digits and the minutes are optional: "+05", "+0530" and
            // "+05:30" all work. A colon, or a third digit, makes exactly two minute digits
            // compulsory.
            if (!r.Digits(2, oh)) return std::nullopt;
            if (r.Take(':')) {
                if (!r.Exactly(2, om)) return std::nullopt;
            } else if (IsDigit(r.Peek()) && !r.Exactly(2, om)) {
                return std::nullopt;
            }
            if (oh > 14 || om > 59) return std::nullopt;
            offsetTicks = (int64_t{oh} * 60 + om) * TimeSpan::TicksPerMinute;
            if (negative) offsetTicks = -offsetTicks;
            utc = true;
        } else {
            r.i = beforeZone;
        }
    }
    r.SkipWhite();
    // Everything must have been consumed. This is what refuses trailing words, or a zone after a
    // date that has no time.
    if (!r.AtEnd()) return std::nullopt;

    const auto date = DateTime::TryCreate(year, month, day, hour, minute, second, 0,
                                          utc ? DateTimeKind::Utc : DateTimeKind::Unspecified);
    if (!date) return std::nullopt;
    // TryCreate takes nothing finer than a millisecond, so the fraction is added here in ticks.
    // The offset is subtracted to reach UTC: 10:00 with +02:00 is 08:00. If that step leaves the
    // calendar, as midnight on 0001-01-01 with +01:00 does, the result is nothing rather than a
    // saturated date.
    return date->TryAddTicks(fraction - offsetTicks);
}

// ---- HTTP dates -----------------------------------------------------------

constexpr std::string_view kMonths[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
// Sunday first, like the DayOfWeek enum, because the matched index is later compared with the
// date's real weekday.
constexpr std::string_view kDays[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
// An array of one, so that MatchName can also check the zone word.
constexpr std::string_view kGmt[1] = {"GMT"};
constexpr std::string_view kLongDays[7] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                           "Thursday", "Friday", "Saturday"};

// Gives the index of the first name found at the cursor, in any letter case, and moves past it. On
// -1 the cursor stays put, so another list can be tried. Nothing checks what follows the name, so
// the caller has to read the next character itself.
int MatchName(Reader& r, const std::string_view* names, int count) {
    for (int k = 0; k < count; ++k) {
        if (StartsWithIgnoreCase(r.s, r.i, names[k])) {
            r.i += names[k].size();
            return k;
        }
    }
    return -1;
}

// Reads HH:MM:SS with exactly two digits each. It checks the shape only; a value such as 25:00:00
// is refused by TryCreate.
bool ReadClock(Reader& r, int& hour, int& minute, int& second) {
    return r.Exactly(2, hour) && r.Take(':') && r.Exactly(2, minute) && r.Take(':') &&
           r.Exactly(2, second);
}

// The year meant by a two-digit year: never more than 50 years ahead.
int RecentYear(int twoDigits) {
    // Puts the digits in the current century, then moves by one century if needed. With the clock
    // in 2026, 94 gives 2094, which is past 2076 and becomes 1994, while 76 stays 2076. In 2080,
    // 10 gives 2010, and since 2110 is within 50 years it becomes 2110. The result depends on the
    // clock, so the same text can be read differently years apart.
    const int now = DateTime::UtcNow().Year();
    int year = now / 100 * 100 + twoDigits;
    if (year > now + 50)
        year -= 100;
    else if (year + 100 <= now + 50)
        year += 100;
    return year;
}

}  // namespace

std::string DateTime::ToString() const { return ToString(CurrentCulture()); }

std::string DateTime::ToString(const Culture& culture) const {
    std::string out;
    AppendTo(out, "G", culture);
    return out;
}

std::string DateTime::ToString(std::string_view format, const Culture& culture) const {
    std::string out;
    AppendTo(out, format, culture);
    return out;
}

std::string DateTime::ToInvariantString() const { return ToString(Culture::Invariant()); }

std::string DateTime::ToHttpDate() const { return ToString("r", Culture::Invariant()); }

// Appends to `out` without clearing it. Anything longer than one character is a custom pattern,
// and a single character is always looked up as a standard format. That makes "H" the general
// form, while "%H" writes the hour.
void DateTime::AppendTo(std::string& out, std::string_view format, const Culture& c) const {
    if (format.size() > 1) {
        AppendPatterns(out, *this, format, {}, c);
        return;
    }
    const Culture& inv = Culture::Invariant();
    switch (format.empty() ? 'G' : format[0]) {
        case 'd':
            return AppendPatterns(out, *this, c.shortDatePattern, {}, c);
        case 'D':
            return AppendPatterns(out, *this, c.longDatePattern, {}, c);
        case 'f':
            return AppendPatterns(out, *this, c.longDatePattern, c.shortTimePattern, c);
        case 'F':
            return AppendPatterns(out, *this, c.longDatePattern, c.longTimePattern, c);
        case 'g':
            return AppendPatterns(out, *this, c.shortDatePattern, c.shortTimePattern, c);
        case 'm':
        case 'M':
            return AppendPatterns(out, *this, c.monthDayPattern, {}, c);
        case 'o':
        case 'O':
            // Seven fraction digits keep every tick, and K records the kind. The quoted separators
            // and the invariant culture make the text the same on every device.
            return AppendPatterns(out, *this, "yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fffffffK", {}, inv);
        case 'r':
        case 'R': {
            // Only local times are converted. An unspecified time is written with its own fields,
            // and the GMT at the end is literal text.
            const DateTime utc = kind_ == DateTimeKind::Local ? ToUniversalTime() : *this;
            return AppendPatterns(out, utc, "ddd, dd MMM yyyy HH':'mm':'ss 'GMT'", {}, inv);
        }
        case 's':
            return AppendPatterns(out, *this, "yyyy'-'MM'-'dd'T'HH':'mm':'ss", {}, inv);
        case 't':
            return AppendPatterns(out, *this, c.shortTimePattern, {}, c);
        case 'T':
            return AppendPatterns(out, *this, c.longTimePattern, {}, c);
        case 'u':
            // The Z is literal text as well: the fields are written as they are, with no
            // conversion for any kind.
            return AppendPatterns(out, *this, "yyyy'-'MM'-'dd HH':'mm':'ss'Z'", {}, inv);
        case 'y':
        case 'Y':
            return AppendPatterns(out, *this, c.yearMonthPattern, {}, c);
        default:
            return AppendPatterns(out, *this, c.shortDatePattern, c.longTimePattern, c);
    }
}

std::optional<DateTime> DateTime::TryParse(std::string_view text, const Culture& culture) {
    return ParseGeneral(text, culture);
}

std::optional<DateTime> DateTime::TryParse(std::string_view text) {
    return ParseGeneral(text, CurrentCulture());
}

std::optional<DateTime> DateTime::TryParseInvariant(std::string_view text) {
    return ParseGeneral(text, Culture::Invariant());
}

std::optional<DateTime> DateTime::TryParseHttpDate(std::string_view text) {
    // Header values may carry optional white space (space, tab) around them.
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    // The longest accepted form, with "Wednesday", is 33 characters, so this bound refuses
    // oversized input early without touching a valid date.
    if (text.size() > 64) return std::nullopt;

    Reader r{text};
    int weekday = -1, day = 0, month = -1, year = 0, hour = 0, minute = 0, second = 0;
    // The full names must be tried before the short ones. "Sun" also matches the start of
    // "Sunday", and the cursor would then stand at "day" with neither remaining form able to
    // match.
    if ((weekday = MatchName(r, kLongDays, 7)) >= 0) {
        // rfc850-date: "Sunday, 06-Nov-94 08:49:37 GMT"
        int yy;
        if (!r.Take(',') || !r.Take(' ') || !r.Exactly(2, day) || !r.Take('-') ||
            (month = MatchName(r, kMonths, 12)) < 0 || !r.Take('-') || !r.Exactly(2, yy) ||
            !r.Take(' ') || !ReadClock(r, hour, minute, second) || !r.Take(' ') ||
            MatchName(r, kGmt, 1) < 0)
            return std::nullopt;
        year = RecentYear(yy);
    } else if ((weekday = MatchName(r, kDays, 7)) >= 0) {
        // The two forms that start with a short day name differ right after it: a comma means the
        // fixed-length form, a space means asctime.
        if (r.Take(',')) {
            // IMF-fixdate: "Sun, 06 Nov 1994 08:49:37 GMT"
            if (!r.Take(' ') || !r.Exactly(2, day) || !r.Take(' ') ||
                (month = MatchName(r, kMonths, 12)) < 0 || !r.Take(' ') || !r.Exactly(4, year) ||
                !r.Take(' ') || !ReadClock(r, hour, minute, second) || !r.Take(' ') ||
                MatchName(r, kGmt, 1) < 0)
                return std::nullopt;
        } else {
            // asctime-date: "Sun Nov  6 08:49:37 1994"
            if (!r.Take(' ') || (month = MatchName(r, kMonths, 12)) < 0 || !r.Take(' '))
                return std::nullopt;
            // asctime pads a day below 10 with a space, so a second space means exactly one digit
            // follows. Without it the day must have two.
            if (r.Take(' ')) {
                if (!r.Exactly(1, day)) return std::nullopt;
            } else if (!r.Exactly(2, day)) {
                return std::nullopt;
            }
            if (!r.Take(' ') || !ReadClock(r, hour, minute, second) || !r.Take(' ') ||
                !r.Exactly(4, year))
                return std::nullopt;
        }
    } else {
        return std::nullopt;
    }
    // Nothing may follow the date, so "GMT+1" is refused even though the GMT in it matched.
    if (!r.AtEnd()) return std::nullopt;
    // MatchName counts months from 0, hence the + 1. This call also refuses days that do not exist
    // and clock values out of range.
    const auto date = TryCreate(year, month + 1, day, hour, minute, second, 0, DateTimeKind::Utc);
    // The weekday in the text must agree with the date. 6 November 1994 was a Sunday, index 0, so
    // "Mon, 06 Nov 1994 08:49:37 GMT" gives nothing.
    if (!date || static_cast<int>(date->DayOfWeek()) != weekday) return std::nullopt;
    return date;
}

}  // namespace engine
