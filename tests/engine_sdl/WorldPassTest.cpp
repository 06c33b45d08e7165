/*
 * Draws small scenes through the real renderer and checks the pixels that come back, along with
 * the renderer's counters for mesh draws, uploads and sprites. The fixture's helpers put a camera
 * and meshes into the runtime's scene, and Draw turns that scene into an image. Meshes and
 * materials belong to the test body, so they have to outlive the draws that use them. A test that
 * needs other render options calls Remake first and then registers the surface looks it uses.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/SceneManager.h"
#include "tests/engine_sdl/DrawTestKit.h"
#include "tests/support/CaseName.h"
#include "tests/support/allocation/AllocationCounter.h"

namespace {

using engine::Color;
using engine::Color32;
using engine::Material;
using engine::Mesh;
using engine::Quaternion;
using engine::Rect;
using engine::Vector3;
using testing_support::Bytes;
using testing_support::NearColor;

// A square of side 2 * `half` in the x-y plane around the origin, facing -z
// (toward a camera that looks along +z).
std::unique_ptr<Mesh> Square(float half) {
    // The four corners share one normal, and both triangles share the diagonal from corner 0 to
    // corner 2. The normals matter only for lit looks, where they make the square face a camera
    // standing at negative z.
    auto mesh = std::make_unique<Mesh>("Square");
    mesh->SetVertices({{-half, -half, 0}, {-half, half, 0}, {half, half, 0}, {half, -half, 0}});
    mesh->SetNormals(std::vector<Vector3>(4, Vector3::back));
    mesh->SetTriangles({0, 1, 2, 2, 3, 0});
    return mesh;
}

// Transparency comes from the alpha of `color` alone: the tests that blend pass 0.5 here and set
// nothing else for it.
std::unique_ptr<Material> Colored(const std::string& shader, const Color& color) {
    auto material = std::make_unique<Material>(shader + " material");
    material->SetShaderName(shader);
    material->SetColor("_Color", color);
    return material;
}

class WorldPass : public testing_support::DrawTest {
  protected:
    void SetUp() override {
        DrawTest::SetUp();
        // A skip in the base set-up does not leave this function by itself, so return before the
        // renderer is touched.
        if (IsSkipped()) return;
        engine::sdl::SurfaceLook flat;
        // Without lighting, a material's colour reaches the image unchanged and can be compared
        // directly.
        flat.lit = false;
        renderer->Looks().Set("Test/Flat", flat);
    }

    // The main camera at `position`, looking along +z turned by `rotation`.
    engine::Camera& MakeCamera(const Vector3& position = Vector3(0, 0, -5),
                               const Quaternion& rotation = Quaternion::identity) {
        engine::GameObject& object = rt.MakeObject("Camera");
        object.SetTag(engine::Camera::kMainCameraTag);
        object.GetTransform().SetLocalPosition(position);
        object.GetTransform().SetLocalRotation(rotation);
        return object.AddComponent<engine::Camera>();
    }

    // The scene gets plain pointers to the mesh and the material, and the caller keeps ownership.
    // The cast is there because the filter takes a mutable mesh. The local `renderer` is the
    // component and hides the fixture's renderer of the same name.
    engine::MeshRenderer& MakeDrawn(const Mesh& mesh, Material& material, const Vector3& position,
                                    const std::string& name = "Drawn") {
        engine::GameObject& object = rt.MakeObject(name);
        object.GetTransform().SetLocalPosition(position);
        object.AddComponent<engine::MeshFilter>().SetSharedMesh(const_cast<Mesh*>(&mesh));
        auto& renderer = object.AddComponent<engine::MeshRenderer>();
        renderer.SetSharedMaterial(&material);
        return renderer;
    }

    // This is the background of default options, so it does not fit a test that has called Remake
    // with a background of its own.
    Color32 Background() const { return Bytes(engine::sdl::RenderOptions{}.background); }
};

TEST_F(WorldPass, DrawsAMeshWhereTheCameraRigPutsTheCamera) {
    // The virtual camera's pose and lens reach the real camera only through
    // the brain's pass; what is drawn must sit where the model's own
    // projection says.
    engine::Camera& camera = MakeCamera();
    camera.GetGameObject().AddComponent<engine::CameraBrain>();
    engine::GameObject& view = rt.MakeObject("View");
    view.GetTransform().SetLocalPosition(Vector3(1.0f, 0.5f, -6.0f));
    view.GetTransform().SetLocalRotation(Quaternion::Euler(5.0f, -8.0f, 0.0f));
    view.AddComponent<engine::VirtualCamera>().lens.fieldOfView = 50.0f;
    // The step runs the brain, which copies the virtual camera's lens and pose to the real camera.
    // The check on the field of view stops the test here if that did not happen, before any pixel
    // is judged.
    rt.Step();
    ASSERT_FLOAT_EQ(camera.FieldOfView(), 50.0f);

    const auto square = Square(0.1f);
    const auto red = Colored("Test/Flat", Color(1, 0, 0, 1));
    const Vector3 where(0.6f, 0.3f, 0.0f);
    MakeDrawn(*square, *red, where);
    const engine::sdl::RgbImage image = Draw();

    const Vector3 onScreen = camera.WorldToScreenPoint(where);
    // Keeps the sideways probes below, 8 pixels to each side, within the width of the image.
    ASSERT_GT(onScreen.x, 10.0f);
    ASSERT_LT(onScreen.x, static_cast<float>(Width()) - 10.0f);
    EXPECT_TRUE(NearColor(PixelAt(image, onScreen.x, onScreen.y), Color32(255, 0, 0, 255)));
    // Background on all four sides proves that the square is small and centred on the projected
    // point; a square drawn too large or shifted by several pixels would cover one of these
    // probes.
    for (const auto& [dx, dy] :
         std::vector<std::pair<float, float>>{{8, 0}, {-8, 0}, {0, 8}, {0, -8}})
        EXPECT_TRUE(NearColor(PixelAt(image, onScreen.x + dx, onScreen.y + dy), Background()))
            << "offset " << dx << ", " << dy;
    EXPECT_EQ(renderer->World().MeshDraws(), 1);
}

struct LightCase {
    // Also becomes part of the test's name, through CaseName.
    std::string name;
    Vector3 towardLight;
    bool lit;
    // The factor on the base colour: the ambient 0.4 plus 0.6 times the cosine between normal and
    // light, with a negative cosine counted as zero. For HalfWay the cosine is 0.7071, which gives
    // about 0.824. An unlit surface keeps the full 1.0.
    float expectedShare;
};

void PrintTo(const LightCase& c, std::ostream* out) { *out << c.name; }

class WorldPassLight : public WorldPass, public ::testing::WithParamInterface<LightCase> {};

TEST_P(WorldPassLight, ShadesLitSurfacesByTheLightOnly) {
    const LightCase& c = GetParam();
    engine::sdl::RenderOptions options;
    options.lighting.direction = c.towardLight;
    options.lighting.ambient = 0.4f;
    // Remake comes before the look is registered, so that the look is set on the renderer that
    // will draw.
    Remake(options);
    engine::sdl::SurfaceLook look;
    look.lit = c.lit;
    renderer->Looks().Set("Test/Surface", look);

    MakeCamera();
    const auto square = Square(1.0f);
    const Color base(0.8f, 0.6f, 0.4f, 1.0f);
    const auto material = Colored("Test/Surface", base);
    MakeDrawn(*square, *material, Vector3::zero);
    const engine::sdl::RgbImage image = Draw();
    EXPECT_TRUE(NearColor(PixelAt(image, Width() / 2.0f, Height() / 2.0f),
                          Bytes(base * c.expectedShare), 3));
}

// The square's normal is (0, 0, -1), so a light toward -z meets it head on. HalfWay passes a
// vector longer than one, so its expected share holds only if the length of the direction does not
// count.
INSTANTIATE_TEST_SUITE_P(
    Cases, WorldPassLight,
    ::testing::Values(LightCase{"FacingTheLight", Vector3(0, 0, -1), true, 1.0f},
                      LightCase{"SideOn", Vector3(1, 0, 0), true, 0.4f},
                      LightCase{"FacingAway", Vector3(0, 0, 1), true, 0.4f},
                      LightCase{"HalfWay", Vector3(0, 1, -1), true, 0.4f + 0.6f * 0.70710678f},
                      LightCase{"UnlitFacingAway", Vector3(0, 0, 1), false, 1.0f}),
    testing_support::CaseName());

TEST_F(WorldPass, BlendsTransparentSurfacesFarToNearWhateverTheirOrderInTheScene) {
    // Over a black background, half-transparent green in front of
    // half-transparent blue: green over (blue over black) is (0, .5, .25);
    // the other way round would give (0, .25, .5).
    engine::sdl::RenderOptions options;
    options.background = Color(0, 0, 0, 1);
    Remake(options);
    renderer->Looks().Set("Test/Flat", [] {
        engine::sdl::SurfaceLook flat;
        flat.lit = false;
        return flat;
    }());
    MakeCamera();
    const auto square = Square(1.0f);
    const auto green = Colored("Test/Flat", Color(0, 1, 0, 0.5f));
    const auto blue = Colored("Test/Flat", Color(0, 0, 1, 0.5f));
    // The near square is made first on purpose: drawing in scene order would put blue over green
    // and fail. The camera stands at z = -5, so z = 1 is the farther one.
    MakeDrawn(*square, *green, Vector3(0, 0, 0), "Near");
    MakeDrawn(*square, *blue, Vector3(0, 0, 1), "Far");
    const engine::sdl::RgbImage image = Draw();
    EXPECT_TRUE(
        NearColor(PixelAt(image, Width() / 2.0f, Height() / 2.0f), Color32(0, 128, 64, 255), 3));

    // An opaque surface in front of both hides them.
    const auto white = Colored("Test/Flat", Color(1, 1, 1, 1));
    MakeDrawn(*square, *white, Vector3(0, 0, -1), "Front");
    EXPECT_TRUE(NearColor(PixelAt(Draw(), Width() / 2.0f, Height() / 2.0f),
                          Color32(255, 255, 255, 255), 1));
}

TEST_F(WorldPass, UploadsAMeshOnceAndAgainOnlyWhenItChanges) {
    MakeCamera();
    auto square = Square(0.2f);
    const auto red = Colored("Test/Flat", Color(1, 0, 0, 1));
    MakeDrawn(*square, *red, Vector3(-0.5f, 0, 0), "Left");
    MakeDrawn(*square, *red, Vector3(0.5f, 0, 0), "Right");
    // Taken before the first draw, so the one upload expected below is the first use of the mesh.
    const int64_t before = renderer->Meshes().Uploads();
    for (int i = 0; i < 3; ++i) Draw();
    EXPECT_EQ(renderer->Meshes().Uploads() - before, 1) << "one mesh, shared by two renderers";
    EXPECT_EQ(renderer->Meshes().Size(), 1u);
    // Two after three draws: the counter covers the latest frame only, unlike Uploads, which keeps
    // adding up.
    EXPECT_EQ(renderer->World().MeshDraws(), 2);

    // Grown to cover the middle between the two: the new geometry shows.
    const float half = 0.8f;
    // At half = 0.2 the squares span -0.7 to -0.3 and 0.3 to 0.7, leaving the middle bare. At 0.8
    // they reach from -1.3 to 0.3 and from -0.3 to 1.3, so a red centre can come only from the new
    // vertices.
    square->SetVertices({{-half, -half, 0}, {-half, half, 0}, {half, half, 0}, {half, -half, 0}});
    const engine::sdl::RgbImage grown = Draw();
    EXPECT_EQ(renderer->Meshes().Uploads() - before, 2);
    EXPECT_TRUE(
        NearColor(PixelAt(grown, Width() / 2.0f, Height() / 2.0f), Color32(255, 0, 0, 255)));
    Draw();
    EXPECT_EQ(renderer->Meshes().Uploads() - before, 2);

    // A destroyed mesh leaves the cache at the next sweep.
    square.reset();
    // The two scene objects still exist, but with their mesh gone they must draw nothing. The
    // cache entry may stay for some frames, and 31 draws are enough to reach the sweep.
    for (int i = 0; i < 31; ++i) Draw();
    EXPECT_EQ(renderer->Meshes().Size(), 0u);
    EXPECT_EQ(renderer->World().MeshDraws(), 0);
}

TEST_F(WorldPass, DrawsParticleBurstsInTheirStartColourWhileTheyAreAlive) {
    MakeCamera(Vector3(0, 0, -4));
    engine::sdl::RenderOptions options;
    options.background = Color(0, 0, 0, 1);
    Remake(options);
    engine::GameObject& object = rt.MakeObject("Burst");
    // Kept inactive while it is set up, so that the system starts with these settings and not with
    // its defaults.
    object.SetActive(false);
    auto& burst = object.AddComponent<engine::ParticleSystem>();
    burst.Main().SetLoop(false);
    burst.Main().SetDuration(0.1f);
    burst.Main().SetStartLifetime(0.5f);
    burst.Main().SetStartColor(Color(0, 1, 0, 1));
    object.SetActive(true);
    rt.Step();
    ASSERT_TRUE(burst.IsAlive());
    const Rect all(0, 0, static_cast<float>(Width()), static_cast<float>(Height()));
    EXPECT_GT(CountNear(Draw(), all, Color32(0, 255, 0, 255), 20), 0);
    EXPECT_GT(renderer->World().Sprites(), 0);

    // One second is longer than the 0.1 s of emission plus the 0.5 s a particle lives, so none can
    // be left.
    rt.StepSeconds(1.0);
    ASSERT_FALSE(burst.IsAlive());
    const engine::sdl::RgbImage after = Draw();
    EXPECT_EQ(CountNear(after, all, Color32(0, 0, 0, 255), 0), Width() * Height());
    EXPECT_EQ(renderer->World().Sprites(), 0);
}

TEST_F(WorldPass, SteadyFramesAllocateNothing) {
    MakeCamera();
    const auto square = Square(0.3f);
    const auto red = Colored("Test/Flat", Color(1, 0, 0, 1));
    const auto ghost = Colored("Test/Flat", Color(1, 1, 1, 0.5f));
    // Even numbers are opaque and odd ones transparent, each a little farther away than the last,
    // so both kinds of drawing and the sorting by depth are part of the measured frames.
    for (int i = 0; i < 6; ++i)
        MakeDrawn(*square, i % 2 == 0 ? *red : *ghost, Vector3(-1.0f + 0.4f * i, 0, 0.1f * i));
    engine::GameObject& sparks = rt.MakeObject("Sparks");
    sparks.AddComponent<engine::ParticleSystem>();  // looping by default
    auto& canvas = rt.MakeCanvas();
    rt.MakeImage(canvas, Rect(10, 10, 40, 20)).SetFillAmount(0.5f);
    auto& label = rt.MakeElement<engine::ui::Text>(canvas, Rect(60, 10, 90, 30));
    label.text = "Moves 12";
    label.fontSize = 16;
    rt.Step();
    // Warm-up: the first frames may allocate while caches and buffers grow, and only the frames
    // after them are counted.
    for (int i = 0; i < 40; ++i) Draw();

    testing_support::AllocationCounter counter(
        testing_support::AllocationCounter::Threads::ThisThread);
    // Calls the renderer directly, because the fixture's Draw also hands back an image. The
    // runtime is not stepped, so the count covers drawing alone.
    for (int i = 0; i < 60; ++i) renderer->Draw(Width(), Height());
    EXPECT_EQ(counter.Count(), 0) << "last size " << counter.LastSize();
}

}  // namespace
