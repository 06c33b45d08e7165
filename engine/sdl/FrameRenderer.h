#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/sdl/MeshCache.h"
#include "engine/sdl/SpriteBatch.h"
#include "engine/sdl/SurfaceLooks.h"
#include "engine/sdl/TextCache.h"
#include "engine/sdl/TextureLibrary.h"
#include "engine/sdl/UiPass.h"
#include "engine/sdl/WorldPass.h"

namespace engine::sdl {

// The font texts are drawn in: DejaVu Sans from Debian's fonts-dejavu-core.
inline constexpr const char* kDefaultFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

struct RenderOptions {
    // What shows where nothing is drawn.
    Color background{0.11f, 0.13f, 0.17f, 1.0f};
    Lighting lighting;
    std::filesystem::path fontFile = kDefaultFontFile;
};

// Draws one frame of the current runtime into the current OpenGL context:
// the scene through the main camera (WorldPass), then the UI over it
// (UiPass). It only reads the model; what it keeps (uploaded meshes, text
// textures) is a cache that follows the model. Made, used and destroyed
// with its context current, on that thread.
class FrameRenderer {
  public:
    // nullptr, with the reason in `error`, when the context cannot run the
    // backend's shaders or the font cannot be read. Loads the GL entry
    // points first.
    static std::unique_ptr<FrameRenderer> Create(const RenderOptions& options, std::string* error);

    SurfaceLooks& Looks() { return looks_; }
    TextureLibrary& Textures() { return textures_; }

    // The whole frame, `width` x `height` pixels (the drawable size).
    void Draw(int width, int height);
    // The picture drawn last, as RGB rows from the top; call it before the
    // buffers are swapped. Reuses `rgb`'s storage.
    void ReadPixels(int width, int height, std::vector<uint8_t>& rgb) const;

    const MeshCache& Meshes() const { return meshes_; }
    const TextCache& Texts() const { return texts_; }
    const WorldPass& World() const { return world_; }
    const UiPass& Ui() const { return ui_; }

  private:
    explicit FrameRenderer(const RenderOptions& options);

    RenderOptions options_;
    SurfaceLooks looks_;
    TextureLibrary textures_;
    MeshCache meshes_;
    TextCache texts_;
    SpriteBatch worldSprites_;
    SpriteBatch uiSprites_;
    WorldPass world_;
    UiPass ui_;
    int64_t frames_ = 0;
};

}  // namespace engine::sdl
