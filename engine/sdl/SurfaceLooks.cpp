/*
 * Works out the colour and lighting a material is drawn with from a look registered for its shader
 * name. Set and SetDefault turn property names into integer ids once, and SurfaceOf then reads the
 * material by id. A later Set under the same name replaces the earlier look.
 */
#include "engine/sdl/SurfaceLooks.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"

namespace engine::sdl {

namespace {

// A material float read as a share from 0 to 1; content can hold anything,
// and a NaN must not spread into the colour.
float Share(float value) { return std::isnan(value) ? 0.0f : Mathf::Clamp01(value); }

}  // namespace

// An empty property name becomes -1, which SurfaceOf reads as not used, so ids have to be 0 or
// more to take effect.
SurfaceLooks::Resolved SurfaceLooks::Resolve(const SurfaceLook& look) {
    Resolved resolved;
    resolved.color = look.colorProperty.empty() ? -1 : Shader::PropertyToID(look.colorProperty);
    resolved.highlight =
        look.highlightProperty.empty() ? -1 : Shader::PropertyToID(look.highlightProperty);
    resolved.opacity =
        look.opacityProperty.empty() ? -1 : Shader::PropertyToID(look.opacityProperty);
    resolved.lit = look.lit;
    return resolved;
}

void SurfaceLooks::Set(const std::string& shaderName, const SurfaceLook& look) {
    looks_[shaderName] = Resolve(look);
}

void SurfaceLooks::SetDefault(const SurfaceLook& look) { default_ = Resolve(look); }

Surface SurfaceLooks::SurfaceOf(const Material& material) const {
    const auto found = looks_.find(material.ShaderName());
    const Resolved& look = found != looks_.end() ? found->second : default_;
    Surface surface;
    surface.lit = look.lit;
    // If neither branch applies, the surface keeps its white default.
    if (look.color >= 0 && material.HasColor(look.color))
        surface.color = material.GetColor(look.color);
    else if (!material.Colors().empty())
        surface.color = material.Colors().front().second;
    // Blends toward white at the surface's own alpha, so a highlight never changes the opacity. A
    // red of 0.2 with a highlight of 0.25 becomes 0.4.
    if (look.highlight >= 0)
        surface.color = Color::Lerp(surface.color, Color(1.0f, 1.0f, 1.0f, surface.color.a),
                                    Share(material.GetFloat(look.highlight)));
    // Multiplies the alpha the colour already has: 0.8 with an opacity of 0.5 gives 0.4. A NaN
    // opacity counts as 0 and hides the surface.
    if (look.opacity >= 0) surface.color.a *= Share(material.GetFloat(look.opacity));
    return surface;
}

}  // namespace engine::sdl
