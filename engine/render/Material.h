#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/math/Color.h"

namespace engine {

// How a surface is drawn: a name and the shader values set on it by name
// (floats and colours). A value never set reads as 0 (a colour as all zero).
class Material : public Asset {
  public:
    explicit Material(std::string name = {}) : Asset(std::move(name)) {}

    bool HasFloat(std::string_view property) const { return Find(floats_, property) != nullptr; }
    float GetFloat(std::string_view property) const {
        const auto* entry = Find(floats_, property);
        return entry != nullptr ? entry->second : 0.0f;
    }
    void SetFloat(std::string_view property, float value) { Set(floats_, property, value); }

    bool HasColor(std::string_view property) const { return Find(colors_, property) != nullptr; }
    Color GetColor(std::string_view property) const {
        const auto* entry = Find(colors_, property);
        return entry != nullptr ? entry->second : Color();
    }
    void SetColor(std::string_view property, const Color& value) { Set(colors_, property, value); }

  private:
    template <class V>
    static const std::pair<std::string, V>* Find(const std::vector<std::pair<std::string, V>>& list,
                                                 std::string_view property) {
        for (const auto& entry : list)
            if (entry.first == property) return &entry;
        return nullptr;
    }
    template <class V>
    static void Set(std::vector<std::pair<std::string, V>>& list, std::string_view property,
                    const V& value) {
        for (auto& entry : list) {
            if (entry.first == property) {
                entry.second = value;
                return;
            }
        }
        list.emplace_back(std::string(property), value);
    }

    std::vector<std::pair<std::string, float>> floats_;
    std::vector<std::pair<std::string, Color>> colors_;
};

}  // namespace engine
