#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/text/Culture.h"
#include "engine/time/TimeSpan.h"

namespace engine {

enum class DateTimeKind : uint8_t { Unspecified, Utc, Local };

enum class DayOfWeek : uint8_t { Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

// A point in time as .NET's DateTime: 100 ns ticks since 0001-01-01 00:00:00
// in the proleptic Gregorian calendar, up to 9999-12-31 23:59:59.9999999, and
// a kind (UTC, local or unspecified) that only the conversions read;
// comparisons look at the ticks alone.
//
// Out of range: constructing from invalid components or ticks is a
// programmer error and asserts (TryCreate / TryFromTicks report it instead);
// arithmetic that would leave the range saturates at MinValue / MaxValue
// (.NET throws), and the TryAdd forms report it as nothing. Text from outside
// is read with the TryParse forms, which never throw.
//
// "Now" comes from the current runtime's WallClock, so tests move it by hand.
// Local time is UTC plus the clock's current offset (one offset for every
// date: no daylight-saving history).
class DateTime {
  public:
    static constexpr int64_t MaxTicks = 3'155'378'975'999'999'999LL;

    // MinValue, unspecified.
    constexpr DateTime() = default;
    explicit DateTime(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour, int minute, int second,
             DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
             DateTimeKind kind = DateTimeKind::Unspecified);

    static std::optional<DateTime> TryCreate(int year, int month, int day, int hour = 0,
                                             int minute = 0, int second = 0, int millisecond = 0,
                                             DateTimeKind kind = DateTimeKind::Unspecified);
    static std::optional<DateTime> TryFromTicks(int64_t ticks,
                                                DateTimeKind kind = DateTimeKind::Unspecified);

    static constexpr DateTime MinValue() { return DateTime(); }
    static constexpr DateTime MaxValue() {
        return DateTime(MaxTicks, DateTimeKind::Unspecified, Unchecked{});
    }

    // The runtime clock's time, as UTC / as local time; Today is Now's date.
    static DateTime UtcNow();
    static DateTime Now();
    static DateTime Today();

    static bool IsLeapYear(int year);
    // Days of `month` (1-12) in `year` (1-9999); 0 for an invalid pair.
    static int DaysInMonth(int year, int month);
    static DateTime SpecifyKind(DateTime value, DateTimeKind kind) {
        value.kind_ = kind;
        return value;
    }

    constexpr int64_t Ticks() const { return ticks_; }
    constexpr DateTimeKind Kind() const { return kind_; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerHour % 24); }
    int Minute() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerMinute % 60); }
    int Second() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerSecond % 60); }
    int Millisecond() const {
        return static_cast<int>(ticks_ / TimeSpan::TicksPerMillisecond % 1000);
    }
    engine::DayOfWeek DayOfWeek() const {
        return static_cast<engine::DayOfWeek>((ticks_ / TimeSpan::TicksPerDay + 1) % 7);
    }
    // 1-366.
    int DayOfYear() const;
    // Midnight of the same day, same kind.
    DateTime Date() const {
        return DateTime(ticks_ - ticks_ % TimeSpan::TicksPerDay, kind_, Unchecked{});
    }
    TimeSpan TimeOfDay() const { return TimeSpan(ticks_ % TimeSpan::TicksPerDay); }
    // Year, month and day in one pass.
    void GetDate(int& year, int& month, int& day) const;

    DateTime Add(TimeSpan value) const { return AddTicks(value.Ticks()); }
    DateTime AddTicks(int64_t ticks) const;
    // value x unit: the whole units exactly, the fraction truncated to ticks
    // (modern .NET; the old .NET Framework rounded to whole milliseconds).
    DateTime AddMilliseconds(double value) const;
    DateTime AddSeconds(double value) const;
    DateTime AddMinutes(double value) const;
    DateTime AddHours(double value) const;
    DateTime AddDays(double value) const;
    // Calendar months and years; the day is cut to the target month's length
    // (January 31 + 1 month = February 28 or 29).
    DateTime AddMonths(int months) const;
    DateTime AddYears(int years) const;
    std::optional<DateTime> TryAdd(TimeSpan value) const;
    std::optional<DateTime> TryAddTicks(int64_t ticks) const;

    TimeSpan Subtract(DateTime other) const { return TimeSpan(ticks_ - other.ticks_); }
    DateTime Subtract(TimeSpan value) const { return Add(-value); }

    // Local to UTC by the clock's offset; unspecified counts as local (as .NET).
    DateTime ToUniversalTime() const;
    // UTC to local; unspecified counts as UTC (as .NET).
    DateTime ToLocalTime() const;

    friend DateTime operator+(DateTime a, TimeSpan b) { return a.Add(b); }
    friend DateTime operator-(DateTime a, TimeSpan b) { return a.Subtract(b); }
    friend TimeSpan operator-(DateTime a, DateTime b) { return a.Subtract(b); }
    DateTime& operator+=(TimeSpan value) { return *this = Add(value); }
    DateTime& operator-=(TimeSpan value) { return *this = Subtract(value); }
    friend constexpr bool operator==(DateTime a, DateTime b) { return a.ticks_ == b.ticks_; }
    friend constexpr auto operator<=>(DateTime a, DateTime b) { return a.ticks_ <=> b.ticks_; }

    // ---- text -----------------------------------------------------------
    // Formats: the standard letters "d" (short date), "D", "f", "F", "g",
    // "G" (short date and long time), "M", "o" (round trip), "r" (RFC 1123,
    // converting local times to UTC), "s" (sortable), "t", "T", "u", "y", or a
    // custom pattern: yyyy yy y, MMMM MMM MM M, dddd ddd dd d, HH H hh h, mm m,
    // ss s, f..fffffff, F..FFFFFFF, tt t, K, z zz zzz, '/' and ':' (the
    // culture's separators), quoted literals and '\' escapes. Empty means "G";
    // an unknown standard letter also writes "G".

    // DateTime.ToString(): the device culture's general form,
    // "12/26/2026 3:04:05 PM" in en-US.
    std::string ToString() const;
    std::string ToString(const Culture& culture) const;
    std::string ToString(std::string_view format, const Culture& culture = CurrentCulture()) const;
    // DateTime.ToString(CultureInfo.InvariantCulture): "12/26/2026 15:04:05".
    std::string ToInvariantString() const;
    void AppendTo(std::string& out, std::string_view format, const Culture& culture) const;
    // The HTTP form "Sun, 06 Nov 1994 08:49:37 GMT" ("r").
    std::string ToHttpDate() const;

    // DateTime.Parse with a culture, reporting failure instead of throwing.
    // Accepted: [date] [time] [AM/PM] with white space around, where the date
    // is three numbers split by '/', '-' or '.' in the culture's order (month
    // first for en-US and the invariant culture, day first for en-GB and de-DE)
    // or year first when the first number has four digits (ISO
    // "yyyy-MM-dd"); two-digit years mean 1950-2049. The time is H:mm or
    // H:mm:ss with up to seven fraction digits, after white space or an ISO
    // 'T', then the culture's (or the English) AM/PM designator, any case.
    // A trailing 'Z' or "+hh:mm" / "-hh:mm" gives a UTC result; without one
    // the kind is unspecified. Anything else, or a date that does not exist
    // (month 13, February 30), gives nothing. A time alone, month names and
    // two-part dates are not read.
    static std::optional<DateTime> TryParse(std::string_view text, const Culture& culture);
    // With the device culture.
    static std::optional<DateTime> TryParse(std::string_view text);
    static std::optional<DateTime> TryParseInvariant(std::string_view text);

    // An HTTP Date header value (RFC 7231): the IMF-fixdate form
    // "Sun, 06 Nov 1994 08:49:37 GMT", and the obsolete forms recipients must
    // also read ("Sunday, 06-Nov-94 08:49:37 GMT", "Sun Nov  6 08:49:37 1994").
    // UTC. Nothing for anything else, a wrong weekday or a date that does not
    // exist.
    static std::optional<DateTime> TryParseHttpDate(std::string_view text);

  private:
    struct Unchecked {};
    constexpr DateTime(int64_t ticks, DateTimeKind kind, Unchecked) : ticks_(ticks), kind_(kind) {}

    int64_t ticks_ = 0;
    DateTimeKind kind_ = DateTimeKind::Unspecified;
};

}  // namespace engine
