/*
 * Checks who owns the material in a renderer's slot. Game code assigns a shared material; the
 * first GetMaterial replaces it in the slot with a copy of the renderer's own, which can be
 * changed without touching other renderers. The copy ends when the slot is given something else or
 * the renderer is destroyed, and its storage may then serve a later copy. The tests hold a Ref to
 * the copy, which reads as empty once the copy has ended.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "tests/support/SceneTestKit.h"

namespace {

using engine::Color;
using engine::Material;
using engine::MeshRenderer;
using engine::Ref;

// The runtime is declared first, so it exists before the materials are made and is still there
// when they are destroyed. The materials belong to the fixture, not to a renderer.
struct Fixture {
    Fixture() { shared.SetColor("_Brick_Color", Color::red); }
    testing_support::SceneRuntime rt;
    Material shared{"Goal"};
    Material joint{"Joint"};
};

TEST(Renderer, OwnMaterialIsACopyMadeOnceAndLeavesTheSharedOneAlone) {
    Fixture f;
    auto& a = f.rt.Spawn<MeshRenderer>("a");
    auto& b = f.rt.Spawn<MeshRenderer>("b");
    a.SetSharedMaterial(&f.shared);
    b.SetSharedMaterial(&f.shared);

    Ref<Material> own = a.GetMaterial();
    ASSERT_TRUE(own);
    EXPECT_NE(own.Get(), &f.shared);
    EXPECT_EQ(own->Name(), "Goal (Instance)");
    EXPECT_EQ(own->GetColor("_Brick_Color"), Color::red);
    EXPECT_EQ(a.GetMaterial(), own);
    // The copy has taken the slot itself, so the shared getter returns it too and no longer the
    // material that was assigned.
    EXPECT_EQ(a.SharedMaterial(), own);
    EXPECT_TRUE(a.IsOwnMaterial(0));

    own->SetFloat("_Change_Color_Slider", 1.0f);
    EXPECT_FALSE(f.shared.HasFloat("_Change_Color_Slider"));
    // The other renderer never asked for its own material, so it still shows the shared one.
    EXPECT_EQ(b.SharedMaterial().Get(), &f.shared);
    EXPECT_FALSE(b.IsOwnMaterial(0));
}

TEST(Renderer, GivingTheSlotAnotherMaterialDestroysTheOwnCopy) {
    Fixture f;
    auto& r = f.rt.Spawn<MeshRenderer>("r");
    r.SetSharedMaterial(&f.shared);
    Ref<Material> own = r.GetMaterial();
    r.SetSharedMaterial(&f.joint);
    // The Ref does not keep the copy alive; it turns empty when the renderer ends it.
    EXPECT_FALSE(own);
    EXPECT_EQ(r.SharedMaterial().Get(), &f.joint);
    // The next read copies the new material.
    EXPECT_EQ(r.GetMaterial()->Name(), "Joint (Instance)");
}

// What a copy shows: the values and shader, and the name it goes by.
void ExpectSameLook(const Material& copy, const Material& fresh) {
    // The instance id is left out on purpose, since it differs between any two materials.
    EXPECT_EQ(copy.Name(), fresh.Name());
    EXPECT_EQ(copy.ShaderName(), fresh.ShaderName());
    EXPECT_EQ(copy.Floats(), fresh.Floats());
    EXPECT_EQ(copy.Colors(), fresh.Colors());
}

// Runs one slot through two lives. The second copy must reuse the first one's memory, yet carry
// nothing over from it and count as a new object.
TEST(Renderer, AnEndedCopyIsUsedAgainAsAFreshCopyOfTheSlotsMaterial) {
    struct Case {
        const char* name;
        bool sameMaterialAgain;
    };
    for (const Case c : {Case{"same material", true}, Case{"other material", false}}) {
        SCOPED_TRACE(c.name);
        Fixture f;
        f.shared.SetShaderName("Tower/Brick");
        f.joint.SetFloat("_Dither", 0.5f);
        auto& r = f.rt.Spawn<MeshRenderer>("r");
        r.SetSharedMaterial(&f.shared);
        Ref<Material> first = r.GetMaterial();
        // The bare address is kept because the Ref will be empty by the time the two copies are
        // compared.
        const Material* storage = first.Get();
        const int32_t firstId = first->InstanceId();
        // Neither value exists in the shared materials, so either would show up below if the
        // reused copy were not wiped.
        first->SetFloat("_Change_Color_Slider", 1.0f);
        first->SetColor("_Tint", Color::blue);

        // A pooled object's next life: the slot is given a shared material again.
        r.SetSharedMaterials({nullptr});
        EXPECT_FALSE(first) << "the ended copy reads none";
        Material& next = c.sameMaterialAgain ? f.shared : f.joint;
        r.SetSharedMaterial(&next);
        Ref<Material> again = r.GetMaterial();
        ASSERT_TRUE(again);
        EXPECT_EQ(again.Get(), storage);
        // The memory is the same, so a Ref that went by address alone would come back to life
        // here.
        EXPECT_FALSE(first) << "an old Ref does not reach the new copy";
        EXPECT_NE(again->InstanceId(), firstId);
        EXPECT_TRUE(r.IsOwnMaterial(0));
        Material fresh(next);
        // A plain copy keeps its source's name; the suffix is what the renderer adds to its own.
        fresh.SetName(next.Name() + " (Instance)");
        ExpectSameLook(*again, fresh);
    }
}

TEST(Renderer, SlotsCanBeEmptyAndAnEmptySlotGivesNoOwnMaterial) {
    Fixture f;
    auto& r = f.rt.Spawn<MeshRenderer>("r");
    // A new renderer has no material, and asking for its own gives an empty Ref instead of a copy
    // of nothing.
    EXPECT_FALSE(r.SharedMaterial());
    EXPECT_FALSE(r.GetMaterial());
    r.SetSharedMaterials({nullptr});
    ASSERT_EQ(r.SharedMaterials().size(), 1u);
    EXPECT_FALSE(r.GetMaterial());
    r.SetSharedMaterial(&f.shared);
    // The material goes into the existing empty slot and is not appended as a second one.
    EXPECT_EQ(r.SharedMaterials().size(), 1u);
    EXPECT_EQ(r.SharedMaterial().Get(), &f.shared);
}

TEST(Renderer, GetMaterialsCopiesEverySlotOnce) {
    Fixture f;
    auto& r = f.rt.Spawn<MeshRenderer>("press");
    r.SetSharedMaterials({&f.shared, &f.joint});
    const std::vector<Ref<Material>> first = r.GetMaterials();
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0]->Name(), "Goal (Instance)");
    EXPECT_EQ(first[1]->Name(), "Joint (Instance)");
    // A second call returns the same copies, and the single getter agrees on slot 0.
    EXPECT_EQ(r.GetMaterials(), first);
    EXPECT_EQ(r.GetMaterial(), first[0]);
    EXPECT_TRUE(r.IsOwnMaterial(1));

    // Replacing the slots drops the copies they no longer hold.
    r.SetSharedMaterials({first[0], &f.joint});
    EXPECT_TRUE(first[0]);
    EXPECT_FALSE(first[1]);
}

TEST(Renderer, DestroyingTheRendererDestroysItsOwnCopies) {
    Fixture f;
    auto& r = f.rt.Spawn<MeshRenderer>("r");
    r.SetSharedMaterial(&f.shared);
    Ref<Material> own = r.GetMaterial();
    engine::GameObject* object = &r.GetGameObject();
    engine::Destroy(object);
    // Destroy takes effect later in the frame, so a step has to run before the copy can be
    // expected gone.
    f.rt.Step();
    EXPECT_FALSE(own);
    // Only the copy goes with the renderer; the shared material remains usable.
    EXPECT_EQ(f.shared.Name(), "Goal");
}

}  // namespace
