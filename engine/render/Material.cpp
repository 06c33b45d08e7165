/*
 * Copies a material's shader and values, and applies the authored values on load.
 */
#include "engine/render/Material.h"

namespace engine {

// Authored values still pending are not copied, so a copy made before the source's OnLoad lacks
// them.
Material::Material(const Material& source)
    : Asset(source.Name()),
      shaderName_(source.shaderName_),
      floats_(source.floats_),
      colors_(source.colors_) {}

void Material::CopyPropertiesFromMaterial(const Material& other) {
    if (&other == this) return;
    shaderName_ = other.shaderName_;
    floats_ = other.floats_;
    colors_ = other.colors_;
}

void Material::OnLoad() {
    // A name listed twice keeps its last value.
    for (const auto& [name, value] : authoredFloats_.values) SetFloat(name, value);
    for (const auto& [name, value] : authoredColors_.values) SetColor(name, value);
    authoredFloats_.values.clear();
    authoredColors_.values.clear();
}

}  // namespace engine
