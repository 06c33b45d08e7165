#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"

namespace engine {

// Base of what draws an object: whether it draws, and its material slots,
// one per submesh of the mesh it draws.
//
// Shared versus own materials, as in the common engines:
// - SharedMaterial(s) and SetSharedMaterial(s) read and write the slots as
//   they are; a slot usually names an asset many renderers share, so a value
//   set on it shows on all of them.
// - GetMaterial / GetMaterials hand out this renderer's own copy of each
//   slot's material: the first read of a slot copies its material into a
//   new material named "<name> (Instance)" that this renderer owns, puts it
//   into the slot and returns it; later reads return the same copy at no
//   cost. An empty slot stays empty (and reads none).
// - SetMaterial(s) only assign slots, like the shared form.
// An own copy lives while a slot holds it: giving its slot another material
// (or destroying the renderer) ends the copy, and Refs to it read none.
// The renderer keeps an ended copy's storage for its next own copy, which
// then equals a fresh copy of its slot's material: a pooled object that gets
// its shared materials again each life and lights them up through
// GetMaterial allocates nothing once warm.
class Renderer : public Component {
  public:
    ~Renderer() override;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }

    // The slots as they are; reading makes no copies.
    const std::vector<Ref<Material>>& SharedMaterials() const { return slots_; }
    void SetSharedMaterials(std::vector<Ref<Material>> materials);
    // Slot 0, or none when there are no slots.
    Ref<Material> SharedMaterial() const;
    // Puts `material` into slot 0, making that slot when there is none.
    void SetSharedMaterial(Ref<Material> material);

    // This renderer's own copy of slot 0 (made on the first read), or none
    // when there is no slot 0 or it is empty.
    Ref<Material> GetMaterial();
    void SetMaterial(Ref<Material> material) { SetSharedMaterial(std::move(material)); }
    // Every slot as this renderer's own copy (each made on its first read).
    const std::vector<Ref<Material>>& GetMaterials();
    void SetMaterials(std::vector<Ref<Material>> materials) {
        SetSharedMaterials(std::move(materials));
    }
    // The slots as they are (the same as SharedMaterials); kept for code
    // that hands mesh data to renderers.
    const std::vector<Ref<Material>>& Materials() const { return slots_; }

    // Whether slot `index` holds this renderer's own copy.
    bool IsOwnMaterial(std::size_t index) const;

  protected:
    Renderer() = default;

  private:
    Ref<Material> OwnMaterialAt(std::size_t index);
    // Ends the own copies that no slot holds any more, keeping them as spares.
    void DropUnusedCopies();
    // A spare made into a copy of `source`, or a new copy when there is none.
    std::unique_ptr<Material> CopyOf(const Material& source);

    bool enabled_ = true;
    std::vector<Ref<Material>> slots_;
    std::vector<std::unique_ptr<Material>> copies_;
    // Ended copies, renewed (no Ref reaches them), waiting to be used again.
    std::vector<std::unique_ptr<Material>> spares_;
};

}  // namespace engine
