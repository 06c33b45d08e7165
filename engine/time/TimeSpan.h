#pragma once

#include <compare>
#include <cstdint>
#include <string>

namespace engine {

// A signed duration in 100 ns ticks, with the semantics of .NET's TimeSpan.
// Where .NET throws on overflow (adding past MaxValue, negating MinValue,
// FromSeconds(1e300)) these saturate at MaxValue / MinValue instead, so bad
// values read from outside never crash; NaN given to a From* gives Zero.
class TimeSpan {
  public:
    static constexpr int64_t TicksPerMillisecond = 10'000;
    static constexpr int64_t TicksPerSecond = 1000 * TicksPerMillisecond;
    static constexpr int64_t TicksPerMinute = 60 * TicksPerSecond;
    static constexpr int64_t TicksPerHour = 60 * TicksPerMinute;
    static constexpr int64_t TicksPerDay = 24 * TicksPerHour;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(int64_t ticks) : ticks_(ticks) {}
    TimeSpan(int hours, int minutes, int seconds);
    TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds = 0);

    static constexpr TimeSpan Zero() { return TimeSpan(0); }
    static constexpr TimeSpan MaxValue() { return TimeSpan(INT64_MAX); }
    static constexpr TimeSpan MinValue() { return TimeSpan(INT64_MIN); }

    // value x unit, truncated towards zero to whole ticks (modern .NET; the
    // old .NET Framework rounded these to whole milliseconds).
    static TimeSpan FromDays(double value);
    static TimeSpan FromHours(double value);
    static TimeSpan FromMinutes(double value);
    static TimeSpan FromSeconds(double value);
    static TimeSpan FromMilliseconds(double value);
    static constexpr TimeSpan FromTicks(int64_t ticks) { return TimeSpan(ticks); }

    constexpr int64_t Ticks() const { return ticks_; }
    // Components; negative for a negative span. Hours 0-23, minutes and
    // seconds 0-59, milliseconds 0-999 in magnitude.
    constexpr int Days() const { return static_cast<int>(ticks_ / TicksPerDay); }
    constexpr int Hours() const { return static_cast<int>((ticks_ / TicksPerHour) % 24); }
    constexpr int Minutes() const { return static_cast<int>((ticks_ / TicksPerMinute) % 60); }
    constexpr int Seconds() const { return static_cast<int>((ticks_ / TicksPerSecond) % 60); }
    constexpr int Milliseconds() const {
        return static_cast<int>((ticks_ / TicksPerMillisecond) % 1000);
    }

    double TotalDays() const { return static_cast<double>(ticks_) / TicksPerDay; }
    double TotalHours() const { return static_cast<double>(ticks_) / TicksPerHour; }
    double TotalMinutes() const { return static_cast<double>(ticks_) / TicksPerMinute; }
    double TotalSeconds() const { return static_cast<double>(ticks_) / TicksPerSecond; }
    double TotalMilliseconds() const;

    TimeSpan Add(TimeSpan other) const;
    TimeSpan Subtract(TimeSpan other) const;
    TimeSpan Negate() const;
    // The absolute value.
    TimeSpan Duration() const;
    // Scaled and rounded to the nearest tick.
    TimeSpan Multiply(double factor) const;
    TimeSpan Divide(double divisor) const;
    double Divide(TimeSpan divisor) const {
        return static_cast<double>(ticks_) / static_cast<double>(divisor.ticks_);
    }

    friend TimeSpan operator+(TimeSpan a, TimeSpan b) { return a.Add(b); }
    friend TimeSpan operator-(TimeSpan a, TimeSpan b) { return a.Subtract(b); }
    friend TimeSpan operator-(TimeSpan a) { return a.Negate(); }
    friend TimeSpan operator*(TimeSpan a, double factor) { return a.Multiply(factor); }
    friend TimeSpan operator*(double factor, TimeSpan a) { return a.Multiply(factor); }
    friend TimeSpan operator/(TimeSpan a, double divisor) { return a.Divide(divisor); }
    friend double operator/(TimeSpan a, TimeSpan b) { return a.Divide(b); }
    TimeSpan& operator+=(TimeSpan other) { return *this = Add(other); }
    TimeSpan& operator-=(TimeSpan other) { return *this = Subtract(other); }
    friend constexpr bool operator==(TimeSpan, TimeSpan) = default;
    friend constexpr auto operator<=>(TimeSpan, TimeSpan) = default;

    // The constant form "[-][d.]hh:mm:ss[.fffffff]" that TimeSpan.ToString()
    // gives: "01:02:03", "-1.00:00:00.5000000".
    std::string ToString() const;
    void AppendTo(std::string& out) const;

  private:
    int64_t ticks_ = 0;
};

}  // namespace engine
