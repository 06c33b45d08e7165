/*
 * Renders the scene's meshes and particle systems with one shader program from the main camera's
 * point of view. Draw sets the frame's state and walks the renderers; Collect draws opaque
 * submeshes at once and stores blended ones, which Draw then sorts by depth and draws over the
 * finished opaque image. Particles come last, as camera-facing quads handed to the shared sprite
 * batch. Init has to succeed before the first Draw, because it builds the program and looks up the
 * uniforms.
 */
#include "engine/sdl/WorldPass.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"

namespace engine::sdl {

namespace {

// The normal is passed on without being normalised, since interpolation would change its length
// again; the fragment shader normalises it per pixel.
const char* const kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
out vec3 vNormal;
void main() {
    vNormal = uNormalMatrix * aNormal;
    gl_Position = uViewProjection * uModel * vec4(aPosition, 1.0);
}
)";

// With an ambient of 0.4, a surface turned away shows 0.4 of its colour, and one with a facing of
// 0.5 shows 0.4 + 0.6 * 0.5 = 0.7. A zero-length normal counts as fully facing, which avoids
// normalising a zero vector.
const char* const kFragmentShader = R"(#version 330 core
in vec3 vNormal;
uniform vec4 uColor;
uniform vec3 uLightDirection;
uniform float uAmbient;
uniform float uLit;
out vec4 oColor;
void main() {
    float light = 1.0;
    if (uLit > 0.5) {
        float facing = length(vNormal) > 0.0 ? max(dot(normalize(vNormal), uLightDirection), 0.0) : 1.0;
        light = uAmbient + (1.0 - uAmbient) * facing;
    }
    oColor = vec4(uColor.rgb * light, uColor.a);
}
)";

// Sprites per particle system: enough to read as a burst.
constexpr int kSpritesPerSystem = 8;
// World units: how fast sprites fly out, and their size when new.
constexpr float kSpriteSpeed = 2.5f;
constexpr float kSpriteSize = 0.35f;
// Multiplied by age squared without a factor of one half, so sprites accelerate downwards at twice
// this value, 6 units per second squared.
constexpr float kSpriteGravity = 3.0f;

// A fixed direction per sprite of a system, spread over a sphere and
// different from system to system (by instance id).
Vector3 SpriteDirection(int32_t seed, int index) {
    // The mixing is done in unsigned arithmetic, where overflow wraps. The same id and index give
    // the same direction in every frame, so no direction has to be stored.
    uint32_t h = static_cast<uint32_t>(seed) * 2654435761u + static_cast<uint32_t>(index) * 40503u;
    h ^= h >> 15;
    h *= 2246822519u;
    h ^= h >> 13;
    // The low 16 bits choose the angle around the vertical axis and the high 16 bits the height
    // from -1 to 1. An even spread of heights gives an even spread over the sphere.
    const float a = static_cast<float>(h & 0xffffu) / 65535.0f * 6.2831853f;
    const float z = static_cast<float>((h >> 16) & 0xffffu) / 65535.0f * 2.0f - 1.0f;
    // The lower bound of zero keeps a rounding error near the poles from reaching the square root
    // as a negative number.
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return Vector3(r * std::cos(a), z, r * std::sin(a));
}

}  // namespace

// Each ancestor is multiplied on from the left, so a point passes through the transform's own pose
// first and the root's last.
Mat4 WorldMatrix(const Transform& transform) {
    Mat4 world =
        Mat4::Trs(transform.LocalPosition(), transform.LocalRotation(), transform.LocalScale());
    for (const Transform* t = transform.Parent(); t != nullptr; t = t->Parent())
        world = Mat4::Trs(t->LocalPosition(), t->LocalRotation(), t->LocalScale()) * world;
    return world;
}

// Uniform locations are looked up once here, as they stay fixed for a linked program. On failure
// they keep -1.
bool WorldPass::Init(std::string* error) {
    if (!program_.Build(kVertexShader, kFragmentShader, error)) return false;
    model_ = program_.Uniform("uModel");
    viewProjection_ = program_.Uniform("uViewProjection");
    normalMatrix_ = program_.Uniform("uNormalMatrix");
    color_ = program_.Uniform("uColor");
    lightDirection_ = program_.Uniform("uLightDirection");
    ambient_ = program_.Uniform("uAmbient");
    lit_ = program_.Uniform("uLit");
    return true;
}

void WorldPass::Draw() {
    // Reset before the camera check, so a frame without a camera reports zero draws instead of the
    // previous frame's counts.
    meshDraws_ = 0;
    spritesDrawn_ = 0;
    const Camera* camera = Camera::Main();
    if (camera == nullptr) return;
    const Transform& eye = camera->GetTransform();
    const Vector3 eyePosition = eye.Position();
    const Quaternion eyeRotation = eye.Rotation();
    const Vector3 forward = eyeRotation * Vector3::forward;
    const Mat4 viewProjection = Mat4::Perspective(camera->FieldOfView(), camera->Aspect(),
                                                  camera->NearClipPlane(), camera->FarClipPlane()) *
                                Mat4::View(eyePosition, eyeRotation);

    gl.Enable(GL_DEPTH_TEST);
    gl.DepthFunc(GL_LEQUAL);
    gl.DepthMask(GL_TRUE);
    gl.Disable(GL_BLEND);
    gl.UseProgram(program_.Id());
    gl.UniformMatrix4fv(viewProjection_, 1, GL_FALSE, viewProjection.Data());
    // Normalised here so that the shader's dot product is a cosine, whatever length was given to
    // SetLighting.
    const Vector3 light = lighting_.direction.Normalized();
    gl.Uniform3f(lightDirection_, light.x, light.y, light.z);
    gl.Uniform1f(ambient_, lighting_.ambient);

    // Opaque surfaces are drawn as they are found; blended ones wait.
    blended_.clear();
    SceneManager::Current().ForEachObjectOfType<Renderer>(false, [&](Renderer& renderer) {
        if (!renderer.Enabled()) return true;
        const Mesh* mesh = nullptr;
        // A MeshRenderer takes its mesh from the MeshFilter beside it, a skinned one carries its
        // own. Other kinds of renderer leave the mesh null and are skipped.
        if (dynamic_cast<MeshRenderer*>(&renderer) != nullptr) {
            if (const MeshFilter* filter = renderer.GetComponent<MeshFilter>())
                mesh = filter->SharedMesh().Get();
        } else if (auto* skinned = dynamic_cast<SkinnedMeshRenderer*>(&renderer)) {
            mesh = skinned->SharedMesh().Get();
        }
        if (mesh != nullptr) Collect(renderer, *mesh, eyePosition, forward);
        return true;
    });

    // Far to near, each over what lies behind it; depth is tested but not
    // written, so near blended surfaces do not hide far ones.
    std::sort(blended_.begin(), blended_.end(),
              [](const Blended& a, const Blended& b) { return a.depth > b.depth; });
    // The opaque surfaces were drawn during the walk, so the depth buffer is already complete for
    // blended surfaces to be tested against.
    gl.Enable(GL_BLEND);
    gl.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    gl.DepthMask(GL_FALSE);
    for (const Blended& item : blended_)
        DrawMesh(*item.mesh, item.subMesh, item.model, item.surface);

    sprites_.Begin();
    // The camera's own axes span the sprite quads, which keeps them parallel to the view plane.
    const Vector3 right = eyeRotation * Vector3::right;
    const Vector3 up = eyeRotation * Vector3::up;
    SceneManager::Current().ForEachObjectOfType<ParticleSystem>(false, [&](ParticleSystem& system) {
        if (system.IsAlive()) AddParticles(system, right, up);
        return true;
    });
    sprites_.Flush(viewProjection);
    // Clearing the depth buffer obeys this mask too, so leaving it off would let this frame's
    // depth survive the next clear.
    gl.DepthMask(GL_TRUE);
}

void WorldPass::Collect(Renderer& renderer, const Mesh& mesh, const Vector3& eye,
                        const Vector3& forward) {
    // Blended items keep this pointer until the walk is over, so an entry has to stay in place
    // while later meshes are fetched.
    const MeshCache::Entry* uploaded = meshes_.Get(mesh);
    if (uploaded == nullptr) return;
    const std::vector<Ref<Material>>& slots = renderer.SharedMaterials();
    const Mat4 model = WorldMatrix(renderer.GetTransform());
    // The fourth column holds the translation. Depth is measured at this origin, so all blended
    // submeshes of one renderer share the same depth.
    const Vector3 origin(model.At(0, 3), model.At(1, 3), model.At(2, 3));
    // The shorter list sets the limit: three submeshes with two material slots draw submeshes 0
    // and 1.
    for (std::size_t s = 0; s < uploaded->subMeshes.size() && s < slots.size(); ++s) {
        const Material* material = slots[s].Get();
        if (material == nullptr || uploaded->subMeshes[s].count == 0) continue;
        const Surface surface = looks_.SurfaceOf(*material);
        if (surface.color.a <= 0.0f) continue;
        if (surface.Transparent()) {
            // Depth is the distance along the view direction, not the straight-line distance: an
            // offset of (3, 0, 10) with forward (0, 0, 1) gives 10.
            blended_.push_back({uploaded, s, model, surface, Vector3::Dot(origin - eye, forward)});
            continue;
        }
        DrawMesh(*uploaded, s, model, surface);
    }
}

void WorldPass::DrawMesh(const MeshCache::Entry& mesh, std::size_t subMesh, const Mat4& model,
                         const Surface& surface) {
    gl.UniformMatrix4fv(model_, 1, GL_FALSE, model.Data());
    const std::array<float, 9> normal = model.NormalMatrix();
    gl.UniformMatrix3fv(normalMatrix_, 1, GL_FALSE, normal.data());
    gl.Uniform4f(color_, surface.color.r, surface.color.g, surface.color.b, surface.color.a);
    // A mesh without normals has nothing to shade by and is drawn in its plain colour, even when
    // its surface is lit.
    gl.Uniform1f(lit_, surface.lit && mesh.hasNormals ? 1.0f : 0.0f);
    gl.BindVertexArray(mesh.vertexArray);
    const MeshCache::SubMesh& part = mesh.subMeshes[subMesh];
    // With an index buffer bound in the vertex array, the pointer argument is read as a byte
    // offset into that buffer.
    gl.DrawElements(GL_TRIANGLES, part.count, GL_UNSIGNED_INT,
                    reinterpret_cast<const void*>(part.offset));
    // Unbound so that a later index buffer binding cannot alter this mesh's vertex array.
    gl.BindVertexArray(0);
    ++meshDraws_;
}

void WorldPass::AddParticles(const ParticleSystem& system, const Vector3& right,
                             const Vector3& up) {
    const ParticleSystem::MainModule& main = system.Main();
    const float lifetime = main.StartLifetime();
    // Written as a negation so that NaN is turned away along with zero and negative values; the
    // divisions below need a positive lifetime.
    if (!(lifetime > 0.0f)) return;
    const Vector3 origin = system.GetTransform().Position();
    const float time = system.PlaybackTime();
    const Color& tint = main.StartColor();
    for (int i = 0; i < kSpritesPerSystem; ++i) {
        // A burst's sprites all leave at the start; a looping system's are
        // spread over its lifetime and come back.
        float age = time;
        // With a lifetime of 2 and a time of 1.5, sprite 4 of 8 gets fmod(1.5 + 1, 2) = 0.5, so it
        // has already started its next round.
        if (main.Loop())
            age = std::fmod(time + lifetime * static_cast<float>(i) / kSpritesPerSystem, lifetime);
        if (age < 0.0f || age >= lifetime) continue;
        const float share = age / lifetime;
        // The position follows from the age alone, so no state is kept per sprite between frames.
        const Vector3 center = origin +
                               SpriteDirection(system.InstanceId(), i) * (kSpriteSpeed * age) +
                               Vector3::down * (kSpriteGravity * age * age);
        // Sprites shrink to 30 percent of their size: the full edge goes from 0.35 when new
        // towards 0.105 at the end, while the alpha below fades to zero.
        const float half = 0.5f * kSpriteSize * (1.0f - 0.7f * share);
        const Color32 color = Color(tint.r, tint.g, tint.b, tint.a * (1.0f - share)).ToColor32();
        const Vector3 dx = right * half;
        const Vector3 dy = up * half;
        // The corners run bottom left, top left, top right, bottom right, and the texture
        // coordinates below follow the same order.
        const Vector3 corners[4] = {center - dx - dy, center - dx + dy, center + dx + dy,
                                    center + dx - dy};
        const float uv[4][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        SpriteVertex quad[4];
        for (int c = 0; c < 4; ++c)
            quad[c] = {corners[c].x, corners[c].y, corners[c].z, color, uv[c][0], uv[c][1]};
        sprites_.AddQuad(quad, sprites_.White());
        ++spritesDrawn_;
    }
}

}  // namespace engine::sdl
