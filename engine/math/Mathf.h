#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace engine {

// Float helpers with the game engines' semantics: 32-bit float arithmetic,
// round-half-to-even, clamped interpolation, and float-to-int conversions that
// saturate instead of invoking undefined behaviour (NaN converts to 0, as the
// phones' 64-bit Arm cores do).
class Mathf {
  public:
    static constexpr float PI = 3.14159274f;
    static constexpr float Deg2Rad = 0.0174532924f;
    static constexpr float Rad2Deg = 57.29578f;
    // The smallest positive float (a denormal), as the engines name it.
    static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    static float Abs(float f) { return std::fabs(f); }
    // Wraps for INT32_MIN instead of overflowing.
    static int32_t Abs(int32_t v) {
        return v < 0 ? static_cast<int32_t>(0u - static_cast<uint32_t>(v)) : v;
    }
    static float Min(float a, float b) { return a < b ? a : b; }
    static float Max(float a, float b) { return a > b ? a : b; }
    static int32_t Min(int32_t a, int32_t b) { return a < b ? a : b; }
    static int32_t Max(int32_t a, int32_t b) { return a > b ? a : b; }
    static float Sqrt(float f) { return std::sqrt(f); }
    static float Pow(float f, float p) { return std::pow(f, p); }
    static float Sin(float f) { return std::sin(f); }
    static float Cos(float f) { return std::cos(f); }
    static float Tan(float f) { return std::tan(f); }
    static float Atan2(float y, float x) { return std::atan2(y, x); }

    static float Clamp(float value, float min, float max) {
        if (value < min) return min;
        if (value > max) return max;
        return value;
    }
    static int32_t Clamp(int32_t value, int32_t min, int32_t max) {
        if (value < min) return min;
        if (value > max) return max;
        return value;
    }
    static float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

    // `t` is clamped to [0, 1].
    static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    // Where `value` lies between a and b, clamped to [0, 1]; 0 when a == b.
    static float InverseLerp(float a, float b, float value) {
        return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
    }
    static float SmoothStep(float from, float to, float t) {
        t = Clamp01(t);
        t = -2.0f * t * t * t + 3.0f * t * t;
        return to * t + from * (1.0f - t);
    }
    // Moves `current` towards `target` by at most `maxDelta`, never past it.
    static float MoveTowards(float current, float target, float maxDelta) {
        if (Abs(target - current) <= maxDelta) return target;
        return current + Sign(target - current) * maxDelta;
    }

    // Equal within a relative tolerance of 1e-6 (and a tiny absolute floor).
    static bool Approximately(float a, float b) {
        return Abs(b - a) < Max(0.000001f * Max(Abs(a), Abs(b)), Epsilon * 8.0f);
    }

    // `t` wrapped into [0, length].
    static float Repeat(float t, float length) {
        return Clamp(t - std::floor(t / length) * length, 0.0f, length);
    }
    // `t` bouncing between 0 and `length`.
    static float PingPong(float t, float length) {
        t = Repeat(t, length * 2.0f);
        return length - Abs(t - length);
    }
    // Shortest signed difference between two angles in degrees, in (-180, 180].
    static float DeltaAngle(float current, float target) {
        float delta = Repeat(target - current, 360.0f);
        if (delta > 180.0f) delta -= 360.0f;
        return delta;
    }
    static float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

    // 1 for zero and positive values, -1 for negative ones.
    static float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }

    static float Floor(float f) { return std::floor(f); }
    static float Ceil(float f) { return std::ceil(f); }
    // Round half to even: 0.5 -> 0, 1.5 -> 2, 2.5 -> 2, -0.5 -> -0.
    static float Round(float f) {
        const float floor = std::floor(f);
        const float diff = f - floor;  // exact for every float
        if (diff > 0.5f) return floor + 1.0f;
        if (diff < 0.5f) return floor;
        return std::fmod(floor, 2.0f) == 0.0f ? floor : floor + 1.0f;
    }
    static int32_t RoundToInt(float f) { return ToInt(Round(f)); }
    static int32_t FloorToInt(float f) { return ToInt(std::floor(f)); }
    static int32_t CeilToInt(float f) { return ToInt(std::ceil(f)); }

    // Truncates towards zero; saturates outside the int range; NaN gives 0.
    static int32_t ToInt(float f) {
        if (std::isnan(f)) return 0;
        if (f >= 2147483648.0f) return std::numeric_limits<int32_t>::max();
        if (f < -2147483648.0f) return std::numeric_limits<int32_t>::min();
        return static_cast<int32_t>(f);
    }
};

}  // namespace engine
