/*
 * Saturating arithmetic, double conversion and text output for a duration kept as one signed
 * 64-bit tick count. Integer parts pass through an overflow-checked multiply, while the From*
 * factories and scaling share one double-to-tick conversion. Text is built in AppendTo, which
 * ToString wraps.
 */
#include "engine/time/TimeSpan.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "engine/text/Rounding.h"

namespace engine {

namespace {

constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
constexpr int64_t kMin = std::numeric_limits<int64_t>::min();

// On overflow the signs pick the limit: different signs give kMin, equal signs kMax. A zero
// operand cannot get that far, since its product fits.
int64_t SaturatingMultiply(int64_t a, int64_t b) {
    int64_t result;
    if (!__builtin_mul_overflow(a, b, &result)) return result;
    return ((a < 0) != (b < 0)) ? kMin : kMax;
}

// Whole ticks from a tick count in double, truncated; saturates outside the
// range, NaN gives zero.
TimeSpan FromDoubleTicks(double ticks) {
    if (std::isnan(ticks)) return TimeSpan::Zero();
    // The bound is 2^63, which a double holds exactly. Casting a value outside the int64 range is
    // undefined, so both tests must come before the cast; -2^63 itself fits and passes.
    if (ticks >= 9223372036854775808.0) return TimeSpan::MaxValue();
    if (ticks < -9223372036854775808.0) return TimeSpan::MinValue();
    return TimeSpan(static_cast<int64_t>(ticks));
}

TimeSpan Interval(double value, int64_t ticksPerUnit) {
    return FromDoubleTicks(value * static_cast<double>(ticksPerUnit));
}

void AppendTwoDigits(std::string& out, int64_t value) {
    out += static_cast<char>('0' + value / 10);
    out += static_cast<char>('0' + value % 10);
}

}  // namespace

TimeSpan::TimeSpan(int hours, int minutes, int seconds)
    : ticks_(SaturatingMultiply(int64_t{hours} * 3600 + int64_t{minutes} * 60 + seconds,
                                TicksPerSecond)) {}

// The int64 sum fits for all int arguments, so only the final scaling to ticks can overflow.
TimeSpan::TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds)
    : ticks_(SaturatingMultiply(
          (int64_t{days} * 86400 + int64_t{hours} * 3600 + int64_t{minutes} * 60 + seconds) * 1000 +
              milliseconds,
          TicksPerMillisecond)) {}

TimeSpan TimeSpan::FromDays(double value) { return Interval(value, TicksPerDay); }
TimeSpan TimeSpan::FromHours(double value) { return Interval(value, TicksPerHour); }
TimeSpan TimeSpan::FromMinutes(double value) { return Interval(value, TicksPerMinute); }
TimeSpan TimeSpan::FromSeconds(double value) { return Interval(value, TicksPerSecond); }
TimeSpan TimeSpan::FromMilliseconds(double value) { return Interval(value, TicksPerMillisecond); }

double TimeSpan::TotalMilliseconds() const {
    // The limits are whole milliseconds: MaxValue is about 922337203685477.58 ms and comes back as
    // 922337203685477.
    constexpr double kMaxMilliseconds = static_cast<double>(kMax / TicksPerMillisecond);
    constexpr double kMinMilliseconds = static_cast<double>(kMin / TicksPerMillisecond);
    const double value = static_cast<double>(ticks_) / TicksPerMillisecond;
    if (value > kMaxMilliseconds) return kMaxMilliseconds;
    if (value < kMinMilliseconds) return kMinMilliseconds;
    return value;
}

TimeSpan TimeSpan::Add(TimeSpan other) const {
    int64_t result;
    // A sum overflows only when both signs agree, so the sign of `other` tells which limit was
    // passed.
    if (__builtin_add_overflow(ticks_, other.ticks_, &result))
        return other.ticks_ > 0 ? MaxValue() : MinValue();
    return TimeSpan(result);
}

TimeSpan TimeSpan::Subtract(TimeSpan other) const {
    int64_t result;
    // A difference overflows only when the signs differ, so subtracting a negative span can only
    // pass the upper limit.
    if (__builtin_sub_overflow(ticks_, other.ticks_, &result))
        return other.ticks_ < 0 ? MaxValue() : MinValue();
    return TimeSpan(result);
}

TimeSpan TimeSpan::Negate() const { return ticks_ == kMin ? MaxValue() : TimeSpan(-ticks_); }

TimeSpan TimeSpan::Duration() const { return ticks_ < 0 ? Negate() : *this; }

TimeSpan TimeSpan::Multiply(double factor) const {
    // Rounding has to come first, because FromDoubleTicks truncates.
    return FromDoubleTicks(RoundHalfToEven(static_cast<double>(ticks_) * factor));
}

TimeSpan TimeSpan::Divide(double divisor) const {
    return FromDoubleTicks(RoundHalfToEven(static_cast<double>(ticks_) / divisor));
}

void TimeSpan::AppendTo(std::string& out) const {
    // Split before taking the magnitude, so MinValue needs no negation.
    int64_t days = ticks_ / TicksPerDay;
    // The remainder takes the sign of ticks_, so both parts flip together: -36 hours splits into
    // -1 day and -12 hours and prints "-1.12:00:00".
    int64_t time = ticks_ % TicksPerDay;
    if (ticks_ < 0) {
        out += '-';
        days = -days;
        time = -time;
    }
    if (days != 0) {
        char digits[24];
        out.append(digits, std::to_chars(digits, digits + sizeof digits, days).ptr);
        out += '.';
    }
    AppendTwoDigits(out, time / TicksPerHour);
    out += ':';
    AppendTwoDigits(out, time / TicksPerMinute % 60);
    out += ':';
    AppendTwoDigits(out, time / TicksPerSecond % 60);
    int64_t fraction = time % TicksPerSecond;
    if (fraction != 0) {
        out += '.';
        char digits[7];
        // Filled from the last digit backwards, which keeps the leading zeros: one tick prints as
        // ".0000001".
        for (int i = 6; i >= 0; --i) {
            digits[i] = static_cast<char>('0' + fraction % 10);
            fraction /= 10;
        }
        out.append(digits, 7);
    }
}

std::string TimeSpan::ToString() const {
    std::string out;
    AppendTo(out);
    return out;
}

}  // namespace engine
