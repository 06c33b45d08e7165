/*
 * Tells an asset registry how to read materials and meshes from JSON. The small readers check the
 * shape and range of one value and return false when it does not fit, and ReadPropertyObject
 * applies such a reader to the values of a whole object. RegisterRenderAssetTypes binds the
 * readers and member fields to the names content uses, registering the value and record types
 * ahead of the asset types that have them as fields.
 */
#include "engine/render/RenderAssetTypes.h"

#include <cfloat>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/assets/AssetRegistry.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

namespace {

bool ReadFloat(const nlohmann::json& json, float& out) {
    if (!json.is_number()) return false;
    const double value = json.get<double>();
    // Tested as a double, before narrowing: 1e39 is a valid JSON number but does not fit a float,
    // and converting it would be undefined.
    if (value > FLT_MAX || value < -FLT_MAX) return false;
    out = static_cast<float>(value);
    return true;
}

bool ReadColor(const nlohmann::json& json, Color& out) {
    if (!json.is_array() || (json.size() != 3 && json.size() != 4)) return false;
    // Alpha starts at 1, so [1, 0.5, 0] reads as (1, 0.5, 0, 1).
    float c[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    for (std::size_t i = 0; i < json.size(); ++i)
        if (!ReadFloat(json[i], c[i])) return false;
    out = Color(c[0], c[1], c[2], c[3]);
    return true;
}

// An object of property names to values, kept in the file's key order.
template <class V, class Read>
bool ReadPropertyObject(const nlohmann::json& json, std::vector<std::pair<std::string, V>>& out,
                        Read read) {
    if (!json.is_object()) return false;
    out.clear();
    for (auto it = json.begin(); it != json.end(); ++it) {
        if (it.key().empty()) return false;
        V value{};
        // A failure part-way leaves the entries read so far in `out`, so callers must go by the
        // return value.
        if (!read(it.value(), value)) return false;
        out.emplace_back(it.key(), value);
    }
    return true;
}

}  // namespace

void RegisterRenderAssetTypes(AssetRegistry& registry) {
    if (!registry.BeginModule("engine.render")) return;

    RegisterValue<Material::AuthoredFloats>(
        registry, "MaterialFloats",
        "an object of shader property names to numbers, {\"_Glossiness\": 0.5}",
        [](const nlohmann::json& json, Material::AuthoredFloats& floats) {
            return ReadPropertyObject(json, floats.values, ReadFloat);
        });
    RegisterValue<Material::AuthoredColors>(
        registry, "MaterialColors",
        "an object of shader property names to colours [r, g, b, a] or [r, g, b], "
        "{\"_Color\": [1, 0, 0, 1]}",
        [](const nlohmann::json& json, Material::AuthoredColors& colors) {
            return ReadPropertyObject(json, colors.values, ReadColor);
        });
    AssetType<Material>(registry, "Material")
        .Field("shader", &Material::shaderName_)
        .Field("floats", &Material::authoredFloats_)
        .Field("colors", &Material::authoredColors_);

    RecordType<Mesh::Geometry>(registry, "MeshGeometry")
        .Field("vertices", &Mesh::Geometry::vertices)
        .Field("normals", &Mesh::Geometry::normals)
        .Field("uv", &Mesh::Geometry::uv)
        .Field("subMeshes", &Mesh::Geometry::subMeshes)
        .Check(&Mesh::CheckGeometry);
    // geometry_ is private; Mesh names this function as a friend so that its address can be taken
    // here.
    AssetType<Mesh>(registry, "Mesh").Field("geometry", &Mesh::geometry_);
}

}  // namespace engine
