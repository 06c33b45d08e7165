#pragma once

#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"

namespace engine {

// Base of what draws an object: whether it draws, and its materials, one per
// submesh of the mesh it draws.
class Renderer : public Component {
  public:
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }

    const std::vector<Ref<Material>>& Materials() const { return materials_; }
    void SetMaterials(std::vector<Ref<Material>> materials) { materials_ = std::move(materials); }

  protected:
    Renderer() = default;

  private:
    bool enabled_ = true;
    std::vector<Ref<Material>> materials_;
};

}  // namespace engine
