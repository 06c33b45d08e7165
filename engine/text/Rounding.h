#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace engine {

// C# rounding and conversion semantics for double values (engine::Mathf has
// the float forms: Mathf::Round, Mathf::RoundToInt).

// Math.Round(double): to the nearest whole number, halves to the even one
// (0.5 -> 0, 1.5 -> 2, 2.5 -> 2, -0.5 -> -0, -1.5 -> -2). NaN and infinities
// come back unchanged.
inline double RoundHalfToEven(double value) {
    if (!std::isfinite(value)) return value;
    const double floor = std::floor(value);
    const double diff = value - floor;  // exact: both are within one unit
    double result;
    if (diff > 0.5)
        result = floor + 1.0;
    else if (diff < 0.5)
        result = floor;
    else
        result = std::fmod(floor, 2.0) == 0.0 ? floor : floor + 1.0;
    return std::copysign(result, value);
}

// Math.Round(double, MidpointRounding.AwayFromZero): halves away from zero.
inline double RoundHalfAwayFromZero(double value) { return std::round(value); }

// Math.Round(value, decimals), halves to even, for 0 to 15 decimals. As
// .NET, the value is scaled by 10^decimals in double arithmetic first, so the
// result can differ from rounding the exact binary value: 2.675 (a little
// below in binary) gives 2.68, since 2.675 x 100 is exactly 267.5 in double,
// while 1.005 x 100 is 100.49999999999999 and 1.005 gives 1.00.
inline double RoundHalfToEven(double value, int decimals) {
    if (decimals <= 0) return RoundHalfToEven(value);
    if (decimals > 15) decimals = 15;
    if (!(std::fabs(value) < 1e16)) return value;
    double power = 1.0;
    for (int i = 0; i < decimals; ++i) power *= 10.0;
    return RoundHalfToEven(value * power) / power;
}

// The C# cast (int)value / (long)value: truncates towards zero; saturates
// outside the range and gives 0 for NaN, as the phones' 64-bit Arm cores do
// (C++ leaves those cases undefined).
inline int32_t TruncateToInt32(double value) {
    if (std::isnan(value)) return 0;
    if (value >= 2147483648.0) return std::numeric_limits<int32_t>::max();
    if (value <= -2147483649.0) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

inline int64_t TruncateToInt64(double value) {
    if (std::isnan(value)) return 0;
    if (value >= 9223372036854775808.0) return std::numeric_limits<int64_t>::max();
    if (value < -9223372036854775808.0) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(value);
}

// (int)Math.Round(value): round half to even, then the saturating cast. The
// same as Mathf.RoundToInt for a float argument.
inline int32_t RoundToInt32(double value) { return TruncateToInt32(RoundHalfToEven(value)); }
inline int64_t RoundToInt64(double value) { return TruncateToInt64(RoundHalfToEven(value)); }

}  // namespace engine
