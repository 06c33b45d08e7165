#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/math/Color.h"

namespace engine {
class Material;
}

namespace engine::sdl {

// How the desktop backend draws the materials of one shader: which of the
// material's values is its colour and which floats, if any, brighten it or
// fade it. The game's shaders are names with values by convention; the
// composition root describes them (WindowedPlay), and any other shader is
// drawn with the default look.
struct SurfaceLook {
    // The colour value. When the material has none by this name, its first
    // colour is used, else white.
    std::string colorProperty = "_Color";
    // A float from 0 to 1 that blends the colour toward white (a highlight
    // flash); empty for none.
    std::string highlightProperty;
    // A float from 0 to 1 that multiplies the colour's alpha (a ghost's
    // opacity); empty for none.
    std::string opacityProperty;
    // Shaded by the light; an unlit surface shows its colour as it is.
    bool lit = true;
};

// What a material looks like on screen this frame.
struct Surface {
    Color color = Color::white;
    bool lit = true;
    // Drawn after the opaque surfaces, blended, far to near.
    bool Transparent() const { return color.a < 0.999f; }
};

// The looks by shader name. Reading a material's surface compares no
// strings beyond one hash lookup and allocates nothing.
class SurfaceLooks {
  public:
    void Set(const std::string& shaderName, const SurfaceLook& look);
    // Looks that were set are used for shaders of that name; the rest use
    // this one.
    void SetDefault(const SurfaceLook& look);

    Surface SurfaceOf(const Material& material) const;

  private:
    struct Resolved {
        int32_t color = -1;
        int32_t highlight = -1;
        int32_t opacity = -1;
        bool lit = true;
    };
    static Resolved Resolve(const SurfaceLook& look);

    std::unordered_map<std::string, Resolved> looks_;
    Resolved default_ = Resolve(SurfaceLook{});
};

}  // namespace engine::sdl
