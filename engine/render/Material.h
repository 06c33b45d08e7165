#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/math/Color.h"
#include "engine/render/Shader.h"

namespace engine {

class AssetRegistry;

// How a surface is drawn: the shader's name and the values set on it by
// shader property (floats and colours), addressed by name or by the id of
// Shader::PropertyToID. A value never set reads as 0 (a colour as all zero).
//
// Authored materials live in the asset database; copies made at run time
// (Material(source), a renderer's own instance) belong to whoever made them.
// Setting a value that is already there allocates nothing.
class Material : public Asset {
  public:
    // The authored forms of the values: content gives them as JSON objects
    // from property name to value (see RenderAssetTypes.h); OnLoad applies
    // them and empties them.
    struct AuthoredFloats {
        std::vector<std::pair<std::string, float>> values;
    };
    struct AuthoredColors {
        std::vector<std::pair<std::string, Color>> values;
    };

    explicit Material(std::string name = {}) : Asset(std::move(name)) {}
    // A new material with the source's name, shader and values; changing one
    // afterwards leaves the other as it was.
    explicit Material(const Material& source);
    Material& operator=(const Material&) = delete;

    const std::string& ShaderName() const { return shaderName_; }
    void SetShaderName(std::string shaderName) { shaderName_ = std::move(shaderName); }

    // Takes over every value of `other` (its shader name too); values that
    // `other` lacks are dropped.
    void CopyPropertiesFromMaterial(const Material& other);

    bool HasFloat(int32_t id) const { return Find(floats_, id) != nullptr; }
    bool HasFloat(std::string_view property) const {
        return HasFloat(Shader::PropertyToID(property));
    }
    float GetFloat(int32_t id) const {
        const auto* entry = Find(floats_, id);
        return entry != nullptr ? entry->second : 0.0f;
    }
    float GetFloat(std::string_view property) const {
        return GetFloat(Shader::PropertyToID(property));
    }
    void SetFloat(int32_t id, float value) { Set(floats_, id, value); }
    void SetFloat(std::string_view property, float value) {
        SetFloat(Shader::PropertyToID(property), value);
    }

    bool HasColor(int32_t id) const { return Find(colors_, id) != nullptr; }
    bool HasColor(std::string_view property) const {
        return HasColor(Shader::PropertyToID(property));
    }
    Color GetColor(int32_t id) const {
        const auto* entry = Find(colors_, id);
        return entry != nullptr ? entry->second : Color();
    }
    Color GetColor(std::string_view property) const {
        return GetColor(Shader::PropertyToID(property));
    }
    void SetColor(int32_t id, const Color& value) { Set(colors_, id, value); }
    void SetColor(std::string_view property, const Color& value) {
        SetColor(Shader::PropertyToID(property), value);
    }

    // Every value set, in the order first set (the desktop backend uploads
    // them; tests list them).
    const std::vector<std::pair<int32_t, float>>& Floats() const { return floats_; }
    const std::vector<std::pair<int32_t, Color>>& Colors() const { return colors_; }

    // Applies the authored values once content is loaded.
    void OnLoad() override;

  private:
    friend void RegisterRenderAssetTypes(AssetRegistry& registry);

    template <class V>
    static const std::pair<int32_t, V>* Find(const std::vector<std::pair<int32_t, V>>& list,
                                             int32_t id) {
        for (const auto& entry : list)
            if (entry.first == id) return &entry;
        return nullptr;
    }
    template <class V>
    static void Set(std::vector<std::pair<int32_t, V>>& list, int32_t id, const V& value) {
        for (auto& entry : list) {
            if (entry.first == id) {
                entry.second = value;
                return;
            }
        }
        list.emplace_back(id, value);
    }

    std::string shaderName_;
    std::vector<std::pair<int32_t, float>> floats_;
    std::vector<std::pair<int32_t, Color>> colors_;
    AuthoredFloats authoredFloats_;
    AuthoredColors authoredColors_;
};

}  // namespace engine
