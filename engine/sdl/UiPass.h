#pragma once

#include <cstdint>
#include <vector>

#include "engine/sdl/SpriteBatch.h"
#include "engine/sdl/TextCache.h"
#include "engine/sdl/TextureLibrary.h"
#include "engine/ui/VertexHelper.h"

namespace engine::ui {
class Graphic;
}

namespace engine::sdl {

// Draws the UI over the scene: every enabled graphic of an active object
// whose canvas is shown, canvases by sorting order (lower first) and, within
// one order, in hierarchy order (parents before children, earlier siblings
// first), as the UI raycast stacks them. A graphic draws the mesh it
// populates, placed by its rect transform, its alpha times its canvas
// groups'; an image shows the left part its fill amount leaves, textured
// with its sprite when the library has it; a raw image its texture's uv
// rectangle; a text its visible characters through the text cache, centred
// in its rectangle. Allocates nothing once warm.
class UiPass {
  public:
    UiPass(SpriteBatch& batch, TextCache& texts, const TextureLibrary& textures)
        : batch_(batch), texts_(texts), textures_(textures) {}

    void Draw(int width, int height);

    // Graphics drawn by the last Draw, and the draw calls they took.
    int32_t Graphics() const { return graphics_; }
    int32_t Batches() const { return batch_.Batches(); }

  private:
    struct Item {
        ui::Graphic* graphic = nullptr;
        int32_t order = 0;
        int32_t sequence = 0;
    };

    void AddGraphic(ui::Graphic& graphic);

    SpriteBatch& batch_;
    TextCache& texts_;
    const TextureLibrary& textures_;
    std::vector<Item> items_;
    ui::VertexHelper mesh_;
    std::vector<SpriteVertex> corners_;
    int32_t graphics_ = 0;
};

}  // namespace engine::sdl
