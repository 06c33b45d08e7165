/*
 * Checks the mapping between property names and ids, and the values a material stores under them.
 * A name and its id are interchangeable as keys. Copying can go two ways: the copy constructor
 * makes a separate material, name included, while CopyPropertiesFromMaterial replaces the values
 * of an existing one.
 */
#include <gtest/gtest.h>

#include "engine/render/Material.h"
#include "engine/render/Shader.h"

namespace {

using engine::Color;
using engine::Material;
using engine::Shader;

TEST(Shader, PropertyIdsAreStablePerNameAndNameTheirProperty) {
    const int32_t brick = Shader::PropertyToID("_Brick_Color");
    const int32_t slider = Shader::PropertyToID("_Change_Color_Slider");
    EXPECT_GE(brick, 0);
    EXPECT_NE(brick, slider);
    EXPECT_EQ(Shader::PropertyToID("_Brick_Color"), brick);
    EXPECT_EQ(Shader::PropertyName(slider), "_Change_Color_Slider");
    // Valid ids start at 0, so -1 belongs to no property and reads as an empty name instead of
    // failing.
    EXPECT_EQ(Shader::PropertyName(-1), "");
}

TEST(Material, ValuesReadTheSameByNameAndById) {
    Material m("Brick");
    const int32_t slider = Shader::PropertyToID("_Change_Color_Slider");
    EXPECT_FALSE(m.HasFloat(slider));
    // An unset float reads as 0, so only HasFloat can tell it from a stored 0.
    EXPECT_EQ(m.GetFloat(slider), 0.0f);
    m.SetFloat(slider, 0.75f);
    EXPECT_TRUE(m.HasFloat("_Change_Color_Slider"));
    EXPECT_EQ(m.GetFloat("_Change_Color_Slider"), 0.75f);
    m.SetColor("_Brick_Color", Color::red);
    EXPECT_EQ(m.GetColor(Shader::PropertyToID("_Brick_Color")), Color::red);
    // A float and a colour of the same name are separate values.
    EXPECT_FALSE(m.HasColor(slider));
    EXPECT_EQ(m.Floats().size(), 1u);
    // Asking for the colour under the slider's name must not create one, or this count would be 2.
    EXPECT_EQ(m.Colors().size(), 1u);
}

TEST(Material, CopyIsANewMaterialWithTheSameValuesThatChangesAlone) {
    Material source("Goal");
    source.SetShaderName("Brick");
    source.SetColor("_Brick_Color", Color::blue);
    source.SetFloat("_Dither", 1.0f);

    Material copy(source);
    EXPECT_NE(copy.InstanceId(), source.InstanceId());
    EXPECT_EQ(copy.Name(), "Goal");
    EXPECT_EQ(copy.ShaderName(), "Brick");
    EXPECT_EQ(copy.GetColor("_Brick_Color"), Color::blue);

    // One write changes a value both hold and the other adds a new one; neither may show in the
    // source.
    copy.SetColor("_Brick_Color", Color::green);
    copy.SetFloat("_Extra", 2.0f);
    EXPECT_EQ(source.GetColor("_Brick_Color"), Color::blue);
    EXPECT_FALSE(source.HasFloat("_Extra"));
}

TEST(Material, CopyPropertiesTakesEveryValueAndDropsTheRest) {
    Material from("From");
    from.SetFloat("_A", 1.0f);
    Material to("To");
    to.SetFloat("_B", 2.0f);
    to.CopyPropertiesFromMaterial(from);
    EXPECT_EQ(to.Name(), "To");
    EXPECT_EQ(to.GetFloat("_A"), 1.0f);
    // The copy replaces and does not merge: a value the source lacks is gone afterwards.
    EXPECT_FALSE(to.HasFloat("_B"));
}

}  // namespace
