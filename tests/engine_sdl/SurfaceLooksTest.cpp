/*
 * Checks how a material's properties become the colour, opacity and lit flag a surface is drawn
 * with. A table of looks is registered by shader name, each case fills a new material, and
 * SurfaceOf must resolve it through the look for its shader or through the fallback for shaders
 * without one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/render/Material.h"
#include "engine/sdl/SurfaceLooks.h"
#include "tests/support/NearExpect.h"

namespace {

using engine::Color;
using engine::Material;
using engine::sdl::Surface;
using engine::sdl::SurfaceLook;
using engine::sdl::SurfaceLooks;

// Each look names only some properties, so the cases also cover the defaults: the brick has no
// opacity property, and the ghost has no colour property and is read through _Color.
SurfaceLooks GameLikeLooks() {
    SurfaceLooks looks;
    SurfaceLook brick;
    brick.colorProperty = "_Brick_Color";
    brick.highlightProperty = "_Change_Color_Slider";
    looks.Set("Test/Brick", brick);
    SurfaceLook ghost;
    ghost.opacityProperty = "_Transparency_Value";
    ghost.lit = false;
    looks.Set("Test/Ghost", ghost);
    return looks;
}

TEST(SurfaceLooks, ReadEachShadersColourHighlightAndOpacity) {
    const SurfaceLooks looks = GameLikeLooks();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        std::string name;
        std::string shader;
        std::function<void(Material&)> set;
        Color expected;
        bool lit;
    };
    const std::vector<Case> cases = {
        {"brick colour by its own name", "Test/Brick",
         [](Material& m) {
             // A decoy: red must lose to the property the look names.
             m.SetColor("_Color", Color::red);
             m.SetColor("_Brick_Color", Color(0.2f, 0.4f, 0.6f, 1));
         },
         Color(0.2f, 0.4f, 0.6f, 1), true},
        {"half highlight goes half way to white", "Test/Brick",
         [](Material& m) {
             m.SetColor("_Brick_Color", Color(0.2f, 0.4f, 0.6f, 1));
             // Each channel moves half the remaining way to 1: 0.2 becomes 0.6, 0.4 becomes 0.7
             // and 0.6 becomes 0.8.
             m.SetFloat("_Change_Color_Slider", 0.5f);
         },
         Color(0.6f, 0.7f, 0.8f, 1), true},
        {"highlight beyond 1 is full white", "Test/Brick",
         [](Material& m) {
             m.SetColor("_Brick_Color", Color(0.2f, 0.4f, 0.6f, 1));
             // The highlight is capped at 1; unclamped, a blend by 7 would overshoot white.
             m.SetFloat("_Change_Color_Slider", 7.0f);
         },
         Color(1, 1, 1, 1), true},
        {"a NaN highlight is none", "Test/Brick",
         [nan](Material& m) {
             m.SetColor("_Brick_Color", Color(0.2f, 0.4f, 0.6f, 1));
             // NaN would spread through the blend into every channel, so it has to count as 0.
             m.SetFloat("_Change_Color_Slider", nan);
         },
         Color(0.2f, 0.4f, 0.6f, 1), true},
        {"ghost opacity scales alpha", "Test/Ghost",
         [](Material& m) {
             m.SetColor("_Color", Color(1, 0, 0, 0.8f));
             // The opacity multiplies the colour's own alpha, 0.8 x 0.5 = 0.4, and does not
             // replace it.
             m.SetFloat("_Transparency_Value", 0.5f);
         },
         Color(1, 0, 0, 0.4f), false},
        {"ghost opacity never set hides it", "Test/Ghost",
         [](Material& m) { m.SetColor("_Color", Color::white); }, Color(1, 1, 1, 0), false},
        {"unknown shader reads _Color", "Other/Shader",
         [](Material& m) {
             // Set before _Color, to show that _Color wins by its name and not by coming first.
             m.SetColor("_Tint", Color::green);
             m.SetColor("_Color", Color::blue);
         },
         Color::blue, true},
        {"unknown shader without _Color takes its first colour", "Other/Shader",
         [](Material& m) {
             // With no _Color to find, the fallback uses a colour the material does hold instead
             // of white.
             m.SetColor("_Base_Color", Color::green);
             m.SetColor("_Tint", Color::blue);
         },
         Color::green, true},
        {"no colour at all is white", "Test/Brick", [](Material&) {}, Color::white, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Material material(c.name);
        // The shader name is what selects the look, so it has to be set before SurfaceOf is asked.
        material.SetShaderName(c.shader);
        c.set(material);
        const Surface surface = looks.SurfaceOf(material);
        testing_support::ExpectNear(surface.color, c.expected, 1e-5f);
        EXPECT_EQ(surface.lit, c.lit);
        // Transparency is expected exactly when the resulting alpha is below 1, which here means
        // the two ghost cases.
        EXPECT_EQ(surface.Transparent(), c.expected.a < 1.0f);
    }
}

}  // namespace
