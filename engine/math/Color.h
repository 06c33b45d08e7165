/*
 * Holds colours as four floats for arithmetic and as four bytes for a compact form with exact
 * comparison. The float operators don't clamp, so sums and scaled colours can leave [0, 1] until
 * ToColor32 clamps them. Both conversions belong to Color; Color32::ToColor just forwards to
 * FromColor32.
 */
#pragma once

#include <cstdint>

#include "engine/math/Mathf.h"

namespace engine {

struct Color32;

// A float RGBA colour, components nominally in [0, 1]. `==` is approximate
// (squared distance of the four components below 1e-10), as in the engines.
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    static const Color white;
    static const Color black;
    static const Color red;
    static const Color green;
    static const Color blue;
    static const Color yellow;
    static const Color cyan;
    static const Color magenta;
    static const Color gray;
    static const Color clear;

    // Alpha starts at 0, so a default Color equals `clear`, while the three-float form below is
    // opaque.
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    // Each component clamped to [0, 1], times 255, rounded half to even.
    Color32 ToColor32() const;
    static Color FromColor32(const Color32& c);

    // `t` is clamped to [0, 1].
    static Color Lerp(const Color& from, const Color& to, float t) {
        t = Mathf::Clamp01(t);
        return Color(from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t,
                     from.b + (to.b - from.b) * t, from.a + (to.a - from.a) * t);
    }
};

// The 32-bit form: one byte per component.
struct Color32 {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 0;

    constexpr Color32() = default;
    constexpr Color32(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_)
        : r(r_), g(g_), b(b_), a(a_) {}

    Color ToColor() const { return Color::FromColor32(*this); }
    bool operator==(const Color32&) const = default;
};

// Defined out here because a class is incomplete inside its own body and can't hold constexpr
// members of its own type there.
inline constexpr Color Color::white{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::black{0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::red{1.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::green{0.0f, 1.0f, 0.0f, 1.0f};
inline constexpr Color Color::blue{0.0f, 0.0f, 1.0f, 1.0f};
// Not pure (1, 1, 0): green is 235/255 and blue 4/255, so ToColor32 gives 255, 235, 4, 255.
inline constexpr Color Color::yellow{1.0f, 0.921568632f, 0.0156862754f, 1.0f};
inline constexpr Color Color::cyan{0.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::magenta{1.0f, 0.0f, 1.0f, 1.0f};
inline constexpr Color Color::gray{0.5f, 0.5f, 0.5f, 1.0f};
inline constexpr Color Color::clear{0.0f, 0.0f, 0.0f, 0.0f};

inline Color operator+(const Color& x, const Color& y) {
    return Color(x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a);
}
inline Color operator-(const Color& x, const Color& y) {
    return Color(x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a);
}
// Component-wise product (tinting).
inline Color operator*(const Color& x, const Color& y) {
    return Color(x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a);
}
// Scales alpha too: white * 0.5f comes out half transparent, not an opaque gray.
inline Color operator*(const Color& c, float s) {
    return Color(c.r * s, c.g * s, c.b * s, c.a * s);
}
inline Color operator*(float s, const Color& c) { return c * s; }
inline Color operator/(const Color& c, float s) {
    return Color(c.r / s, c.g / s, c.b / s, c.a / s);
}
inline bool operator==(const Color& x, const Color& y) {
    const Color d = x - y;
    // One component alone may differ by just under 0.00001. A byte step is 1/255, about 0.0039, so
    // colours made from different bytes stay unequal. A NaN component makes the result false, even
    // against itself.
    return d.r * d.r + d.g * d.g + d.b * d.b + d.a * d.a < 9.99999944e-11f;
}
inline bool operator!=(const Color& x, const Color& y) { return !(x == y); }

}  // namespace engine
