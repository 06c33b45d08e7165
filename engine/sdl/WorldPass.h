#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/sdl/GlProgram.h"
#include "engine/sdl/Mat4.h"
#include "engine/sdl/MeshCache.h"
#include "engine/sdl/SpriteBatch.h"
#include "engine/sdl/SurfaceLooks.h"

namespace engine {
class Camera;
class ParticleSystem;
class Renderer;
class Transform;
}  // namespace engine

namespace engine::sdl {

// The light every lit surface is shaded by.
struct Lighting {
    // Towards the light, in world axes.
    Vector3 direction{0.35f, 0.85f, 0.4f};
    // The share of a surface's colour it shows facing away from the light;
    // facing the light it shows all of it.
    float ambient = 0.4f;
};

// Draws the scene through the main camera (Camera::Main, posed by the
// camera rig): every enabled mesh renderer and skinned mesh renderer of
// an active object, submesh i with material slot i, opaque surfaces first,
// then blended ones far to near, then the particle systems that are alive
// as small sprites in their start colour. Per frame it walks the loaded
// scenes once per kind and allocates nothing once warm.
class WorldPass {
  public:
    WorldPass(MeshCache& meshes, SpriteBatch& sprites, const SurfaceLooks& looks)
        : meshes_(meshes), sprites_(sprites), looks_(looks) {}

    bool Init(std::string* error);
    void SetLighting(const Lighting& lighting) { lighting_ = lighting; }

    // Nothing without a main camera.
    void Draw();

    // Of the last Draw.
    int32_t MeshDraws() const { return meshDraws_; }
    int32_t Sprites() const { return spritesDrawn_; }

  private:
    struct Blended {
        const MeshCache::Entry* mesh = nullptr;
        std::size_t subMesh = 0;
        Mat4 model;
        Surface surface;
        float depth = 0.0f;
    };

    void Collect(Renderer& renderer, const Mesh& mesh, const Vector3& eye, const Vector3& forward);
    void DrawMesh(const MeshCache::Entry& mesh, std::size_t subMesh, const Mat4& model,
                  const Surface& surface);
    void AddParticles(const ParticleSystem& system, const Vector3& right, const Vector3& up);

    MeshCache& meshes_;
    SpriteBatch& sprites_;
    const SurfaceLooks& looks_;
    Lighting lighting_;
    GlProgram program_;
    GLint model_ = -1;
    GLint viewProjection_ = -1;
    GLint normalMatrix_ = -1;
    GLint color_ = -1;
    GLint lightDirection_ = -1;
    GLint ambient_ = -1;
    GLint lit_ = -1;
    std::vector<Blended> blended_;
    int32_t meshDraws_ = 0;
    int32_t spritesDrawn_ = 0;
};

// The world matrix of a transform: its local pose composed up its parents.
Mat4 WorldMatrix(const Transform& transform);

}  // namespace engine::sdl
