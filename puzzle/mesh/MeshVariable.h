#pragma once

#include <memory>

#include "engine/assets/Asset.h"
#include "engine/core/Object.h"
#include "engine/render/Mesh.h"

// The shared asset holding the current level's generated meshes: the brick
// mesh (read by the brick kinds, the landing preview and the next-piece
// panel) and the press brick's anvil mesh. The brick mesh generator fills it
// at every level build.
//
// A mesh handed over as a unique_ptr belongs to the variable and lives until
// it is replaced or the variable is unloaded; filters that still show a
// replaced mesh then read none (the tower recycles its bricks before it
// builds the next level). A mesh given as a Ref stays its owner's.
class MeshVariable : public engine::Asset {
  public:
    MeshVariable() = default;

    engine::Ref<engine::Mesh> BrickMesh() const { return brick_.ref; }
    void SetBrickMesh(std::unique_ptr<engine::Mesh> mesh) { brick_.Take(std::move(mesh)); }
    void SetBrickMesh(engine::Ref<engine::Mesh> mesh) { brick_.Point(std::move(mesh)); }

    engine::Ref<engine::Mesh> AnvilMesh() const { return anvil_.ref; }
    void SetAnvilMesh(std::unique_ptr<engine::Mesh> mesh) { anvil_.Take(std::move(mesh)); }
    void SetAnvilMesh(engine::Ref<engine::Mesh> mesh) { anvil_.Point(std::move(mesh)); }

  private:
    struct Slot {
        std::unique_ptr<engine::Mesh> owned;
        engine::Ref<engine::Mesh> ref;

        void Take(std::unique_ptr<engine::Mesh> mesh) {
            ref = engine::Ref<engine::Mesh>(mesh.get());
            owned = std::move(mesh);
        }
        void Point(engine::Ref<engine::Mesh> mesh) {
            // Keeps an owned mesh that is handed back as a Ref of itself.
            if (owned && mesh.Get() != owned.get()) owned.reset();
            ref = std::move(mesh);
        }
    };

    Slot brick_;
    Slot anvil_;
};
