/*
 * Runs one renderer's frame: clear, world, then UI over it, with a sweep of the caches every so
 * many frames. Create has to load the GL table before the Init calls, since GL calls go through
 * its pointers; when an Init fails, the half-made renderer is destroyed on return.
 */
#include "engine/sdl/FrameRenderer.h"

#include <algorithm>
#include <utility>

namespace engine::sdl {

namespace {

// Frames between sweeps of the caches for meshes and texts that are gone.
constexpr int64_t kSweepEvery = 30;

}  // namespace

FrameRenderer::FrameRenderer(const RenderOptions& options)
    : options_(options),
      world_(meshes_, worldSprites_, looks_),
      ui_(uiSprites_, texts_, textures_) {
    world_.SetLighting(options.lighting);
}

std::unique_ptr<FrameRenderer> FrameRenderer::Create(const RenderOptions& options,
                                                     std::string* error) {
    if (!LoadGl(error)) return nullptr;
    std::unique_ptr<FrameRenderer> renderer(new FrameRenderer(options));
    if (!renderer->world_.Init(error) || !renderer->worldSprites_.Init(error) ||
        !renderer->uiSprites_.Init(error) || !renderer->texts_.Init(options.fontFile, error))
        return nullptr;
    return renderer;
}

void FrameRenderer::Draw(int width, int height) {
    gl.Viewport(0, 0, width, height);
    const Color& background = options_.background;
    gl.ClearColor(background.r, background.g, background.b, 1.0f);
    // glClear obeys the depth mask: with depth writes left off, the last frame's depths would
    // survive the clear.
    gl.DepthMask(GL_TRUE);
    gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    world_.Draw();
    ui_.Draw(width, height);
    if (++frames_ % kSweepEvery == 0) {
        meshes_.Sweep();
        texts_.Sweep();
    }
}

void FrameRenderer::ReadPixels(int width, int height, std::vector<uint8_t>& rgb) const {
    const auto row = static_cast<std::size_t>(width) * 3;
    rgb.resize(row * static_cast<std::size_t>(height));
    gl.Finish();
    gl.ReadBuffer(GL_BACK);
    // With the default alignment of 4, a 5 pixel row of 15 bytes would take 16, and the rows would
    // not lie where the flip below expects them.
    gl.PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl.ReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    // OpenGL's rows run from the bottom.
    for (int y = 0; y < height / 2; ++y) {
        // At height 5, rows 0 and 1 trade places with 4 and 3, and row 2 stays.
        uint8_t* a = rgb.data() + static_cast<std::size_t>(y) * row;
        uint8_t* b = rgb.data() + static_cast<std::size_t>(height - 1 - y) * row;
        std::swap_ranges(a, a + row, b);
    }
}

}  // namespace engine::sdl
