/*
 * Builds, splits, shifts and converts calendar times that are held as one 64-bit tick count plus a
 * kind. Components go through a validity check and then DateToTicks and TimeToTicks, while GetDate
 * turns the day number back into year, month and day. The Unchecked constructor skips the range
 * check, so the code here tests, clamps or derives a tick count in range before using it. Shifts
 * pass through CheckedSum, which either reports a result out of range or, through SaturatedSum,
 * pins it to the nearest end. The current time and local offset come from the current runtime's
 * clock, or from SystemWallClock when there is no runtime.
 */
#include "engine/time/DateTime.h"

#include <cassert>
#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/core/WallClock.h"

namespace engine {

namespace {

// Days before each month, counted from January at index 0. The 13th entry is the year's length, so
// `days[month] - days[month - 1]` also works for December and the search in GetDate stops.
constexpr int kDaysToMonth365[13] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
constexpr int kDaysToMonth366[13] = {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366};
constexpr int64_t kDaysPer4Years = 365 * 4 + 1;
// 100 years hold 25 four-year cycles less one day, as the century year is normally not leap:
// 36524. Four of those plus the day of the leap 400th year make 146097.
constexpr int64_t kDaysPer100Years = kDaysPer4Years * 25 - 1;
constexpr int64_t kDaysPer400Years = kDaysPer100Years * 4 + 1;

bool ValidTime(int hour, int minute, int second, int millisecond) {
    return hour >= 0 && hour < 24 && minute >= 0 && minute < 60 && second >= 0 && second < 60 &&
           millisecond >= 0 && millisecond < 1000;
}

// Expects a valid date, since `month` indexes the table unchecked. Whole years before this one
// give 365 days each plus their leap days: for 2000-03-01 that is 1999 * 365 + 499 - 19 + 4 =
// 730119, then 60 days for January and February, so day number 730179.
int64_t DateToTicks(int year, int month, int day) {
    const int* days = DateTime::IsLeapYear(year) ? kDaysToMonth366 : kDaysToMonth365;
    const int64_t y = year - 1;
    const int64_t n = y * 365 + y / 4 - y / 100 + y / 400 + days[month - 1] + day - 1;
    return n * TimeSpan::TicksPerDay;
}

int64_t TimeToTicks(int hour, int minute, int second, int millisecond) {
    return ((int64_t{hour} * 3600 + minute * 60 + second) * 1000 + millisecond) *
           TimeSpan::TicksPerMillisecond;
}

// The sum, or nothing when it overflows 64 bits or falls outside 0 to MaxTicks. The overflow test
// has to come first, as a wrapped sum could land back inside the range.
std::optional<int64_t> CheckedSum(int64_t ticks, int64_t delta) {
    int64_t result;
    if (__builtin_add_overflow(ticks, delta, &result)) return std::nullopt;
    if (result < 0 || result > DateTime::MaxTicks) return std::nullopt;
    return result;
}

// `ticks` is already in range here, so a failed sum went past the end that `delta` points to, and
// its sign alone picks the limit.
int64_t SaturatedSum(int64_t ticks, int64_t delta) {
    if (const auto sum = CheckedSum(ticks, delta)) return *sum;
    return delta > 0 ? DateTime::MaxTicks : 0;
}

int64_t LocalOffsetTicks() {
    if (Runtime* runtime = Runtime::CurrentOrNull()) return runtime->Clock().LocalOffsetTicks();
    return SystemWallClock().LocalOffsetTicks();
}

// Ticks for `value` units, whole units exact and the fraction truncated;
// nothing when out of any date's reach (or NaN).
std::optional<int64_t> UnitTicks(double value, int64_t ticksPerUnit) {
    const double maxUnits = static_cast<double>(DateTime::MaxTicks / ticksPerUnit);
    // Written as a negated <= so that NaN, which fails every comparison, is refused too. The limit
    // also keeps the cast and the product below within int64_t.
    if (!(std::fabs(value) <= maxUnits)) return std::nullopt;
    // Splitting off the whole part keeps large values exact to the tick; a double product would
    // lose low digits. 1.5 days becomes 1 * TicksPerDay plus half of TicksPerDay. Both parts have
    // the sign of `value`, so negative amounts truncate towards zero.
    const double whole = std::trunc(value);
    const double fraction = value - whole;
    return static_cast<int64_t>(whole) * ticksPerUnit +
           static_cast<int64_t>(fraction * static_cast<double>(ticksPerUnit));
}

}  // namespace

DateTime::DateTime(int64_t ticks, DateTimeKind kind) : ticks_(ticks), kind_(kind) {
    assert(ticks >= 0 && ticks <= MaxTicks && "DateTime ticks out of range");
}

DateTime::DateTime(int year, int month, int day, DateTimeKind kind)
    : DateTime(year, month, day, 0, 0, 0, 0, kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second,
                   DateTimeKind kind)
    : DateTime(year, month, day, hour, minute, second, 0, kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   DateTimeKind kind)
    : kind_(kind) {
    // DaysInMonth gives 0 for a bad year or month, so no day from 1 up can pass, and DateToTicks
    // never indexes its table with a bad month.
    const bool valid =
        DaysInMonth(year, month) >= day && day >= 1 && ValidTime(hour, minute, second, millisecond);
    assert(valid && "DateTime components out of range");
    // Where asserts are compiled out, invalid components leave `ticks_` at its initial 0, the same
    // instant as MinValue.
    if (valid)
        ticks_ = DateToTicks(year, month, day) + TimeToTicks(hour, minute, second, millisecond);
}

std::optional<DateTime> DateTime::TryCreate(int year, int month, int day, int hour, int minute,
                                            int second, int millisecond, DateTimeKind kind) {
    if (day < 1 || day > DaysInMonth(year, month) || !ValidTime(hour, minute, second, millisecond))
        return std::nullopt;
    return DateTime(DateToTicks(year, month, day) + TimeToTicks(hour, minute, second, millisecond),
                    kind, Unchecked{});
}

std::optional<DateTime> DateTime::TryFromTicks(int64_t ticks, DateTimeKind kind) {
    if (ticks < 0 || ticks > MaxTicks) return std::nullopt;
    return DateTime(ticks, kind, Unchecked{});
}

DateTime DateTime::UtcNow() {
    int64_t ticks;
    if (Runtime* runtime = Runtime::CurrentOrNull())
        ticks = runtime->Clock().UtcNowTicks();
    else
        ticks = SystemWallClock().UtcNowTicks();
    // Clamped because the Unchecked constructor below would take a clock reading outside the range
    // as it is.
    ticks = ticks < 0 ? 0 : ticks > MaxTicks ? MaxTicks : ticks;
    return DateTime(ticks, DateTimeKind::Utc, Unchecked{});
}

DateTime DateTime::Now() { return UtcNow().ToLocalTime(); }

DateTime DateTime::Today() { return Now().Date(); }

bool DateTime::IsLeapYear(int year) {
    return (year % 4 == 0) && (year % 100 != 0 || year % 400 == 0);
}

int DateTime::DaysInMonth(int year, int month) {
    if (year < 1 || year > 9999 || month < 1 || month > 12) return 0;
    const int* days = IsLeapYear(year) ? kDaysToMonth366 : kDaysToMonth365;
    return days[month] - days[month - 1];
}

// Peels off 400-, 100-, 4- and 1-year cycles from the day number, then finds the month in the
// table. Each call repeats the whole division, so callers that need several fields should call
// this once rather than Year, Month and Day.
void DateTime::GetDate(int& year, int& month, int& day) const {
    int64_t n = ticks_ / TimeSpan::TicksPerDay;
    const int64_t y400 = n / kDaysPer400Years;
    n -= y400 * kDaysPer400Years;
    int64_t y100 = n / kDaysPer100Years;
    // The last day of the cycle, day 146096, divides by 36524 to exactly 4, though only centuries
    // 0 to 3 exist. Held at 3, it goes on to give December 31 of year 400 instead of a day in year
    // 401.
    if (y100 == 4) y100 = 3;  // the last day of a 400-year cycle
    n -= y100 * kDaysPer100Years;
    const int64_t y4 = n / kDaysPer4Years;
    n -= y4 * kDaysPer4Years;
    int64_t y1 = n / 365;
    if (y1 == 4) y1 = 3;  // the last day of a leap cycle
    n -= y1 * 365;
    year = static_cast<int>(y400 * 400 + y100 * 100 + y4 * 4 + y1 + 1);
    const int* days = IsLeapYear(year) ? kDaysToMonth366 : kDaysToMonth365;
    // `n` is now the zero-based day of the year. It is below the table's last entry, so the loop
    // ends at 12 at the latest.
    int m = 1;
    while (n >= days[m]) ++m;
    month = m;
    day = static_cast<int>(n - days[m - 1] + 1);
}

int DateTime::Year() const {
    int y, m, d;
    GetDate(y, m, d);
    return y;
}

int DateTime::Month() const {
    int y, m, d;
    GetDate(y, m, d);
    return m;
}

int DateTime::Day() const {
    int y, m, d;
    GetDate(y, m, d);
    return d;
}

int DateTime::DayOfYear() const {
    int y, m, d;
    GetDate(y, m, d);
    const int* days = IsLeapYear(y) ? kDaysToMonth366 : kDaysToMonth365;
    return days[m - 1] + d;
}

DateTime DateTime::AddTicks(int64_t ticks) const {
    return DateTime(SaturatedSum(ticks_, ticks), kind_, Unchecked{});
}

std::optional<DateTime> DateTime::TryAdd(TimeSpan value) const {
    return TryAddTicks(value.Ticks());
}

std::optional<DateTime> DateTime::TryAddTicks(int64_t ticks) const {
    const auto sum = CheckedSum(ticks_, ticks);
    if (!sum) return std::nullopt;
    return DateTime(*sum, kind_, Unchecked{});
}

namespace {

// NaN leaves the time unchanged, and an amount too large for UnitTicks goes straight to the end
// its sign points to. The limits are of unspecified kind, so the kind of `t` is put back on them.
DateTime AddUnits(const DateTime& t, double value, int64_t ticksPerUnit) {
    if (std::isnan(value)) return t;
    const auto ticks = UnitTicks(value, ticksPerUnit);
    if (!ticks)
        return value > 0 ? DateTime::SpecifyKind(DateTime::MaxValue(), t.Kind())
                         : DateTime::SpecifyKind(DateTime::MinValue(), t.Kind());
    return t.AddTicks(*ticks);
}

}  // namespace

DateTime DateTime::AddMilliseconds(double value) const {
    return AddUnits(*this, value, TimeSpan::TicksPerMillisecond);
}
DateTime DateTime::AddSeconds(double value) const {
    return AddUnits(*this, value, TimeSpan::TicksPerSecond);
}
DateTime DateTime::AddMinutes(double value) const {
    return AddUnits(*this, value, TimeSpan::TicksPerMinute);
}
DateTime DateTime::AddHours(double value) const {
    return AddUnits(*this, value, TimeSpan::TicksPerHour);
}
DateTime DateTime::AddDays(double value) const {
    return AddUnits(*this, value, TimeSpan::TicksPerDay);
}

DateTime DateTime::AddMonths(int months) const {
    int y, m, d;
    GetDate(y, m, d);
    // Months counted from year 0, so 12 is January of year 1 and 9999 * 12 + 11 is December 9999.
    // January 2024 plus one month is 24289, which divides back into year 2024 and month index 1,
    // February. 64 bits keep any int `months` from overflowing.
    const int64_t index = int64_t{y} * 12 + (m - 1) + months;
    if (index < 12) return SpecifyKind(MinValue(), kind_);
    if (index > int64_t{9999} * 12 + 11) return SpecifyKind(MaxValue(), kind_);
    const int year = static_cast<int>(index / 12);
    const int month = static_cast<int>(index % 12) + 1;
    const int day = d < DaysInMonth(year, month) ? d : DaysInMonth(year, month);
    return DateTime(DateToTicks(year, month, day) + ticks_ % TimeSpan::TicksPerDay, kind_,
                    Unchecked{});
}

DateTime DateTime::AddYears(int years) const {
    // A shift this large leaves the calendar from any date, and stopping here keeps `years * 12`
    // within int.
    if (years > 10000) return SpecifyKind(MaxValue(), kind_);
    if (years < -10000) return SpecifyKind(MinValue(), kind_);
    return AddMonths(years * 12);
}

DateTime DateTime::ToUniversalTime() const {
    if (kind_ == DateTimeKind::Utc) return *this;
    // Only UTC values return early, so an unspecified one is shifted as if local. Near the ends of
    // the range the shift saturates, and converting back then need not give the starting value.
    return DateTime(SaturatedSum(ticks_, -LocalOffsetTicks()), DateTimeKind::Utc, Unchecked{});
}

DateTime DateTime::ToLocalTime() const {
    if (kind_ == DateTimeKind::Local) return *this;
    return DateTime(SaturatedSum(ticks_, LocalOffsetTicks()), DateTimeKind::Local, Unchecked{});
}

}  // namespace engine
