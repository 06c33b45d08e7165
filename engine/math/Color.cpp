/*
 * Converts between float and byte colours; a byte survives the round trip.
 */
#include "engine/math/Color.h"

namespace engine {

namespace {
uint8_t ToByte(float v) {
    // Clamping first keeps the cast from wrapping; 0.5 gives 127.5, which rounds to 128.
    return static_cast<uint8_t>(Mathf::RoundToInt(Mathf::Clamp01(v) * 255.0f));
}
}  // namespace

Color32 Color::ToColor32() const { return Color32(ToByte(r), ToByte(g), ToByte(b), ToByte(a)); }

Color Color::FromColor32(const Color32& c) {
    return Color(static_cast<float>(c.r) / 255.0f, static_cast<float>(c.g) / 255.0f,
                 static_cast<float>(c.b) / 255.0f, static_cast<float>(c.a) / 255.0f);
}

}  // namespace engine
