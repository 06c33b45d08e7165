// The lose ring driven through whole frames: tower changes pick the pulse
// rate of the free rings left, and the ring's own material pulses between
// its colours.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "engine/atoms/Atoms.h"
#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "puzzle/board/Tower.h"
#include "puzzle/camera/LoseRing.h"
#include "tests/puzzle/PuzzleTestKit.h"
#include "tests/support/CaseName.h"
#include "tests/support/NearExpect.h"
#include "tests/support/SceneTestKit.h"

namespace {

using engine::Color;
using testing_support::ExpectNear;

constexpr double kFrame = 1.0 / 60.0;

// A tower of 10 rings, and the lose ring with its renderer on a shared
// material, pulsing at 3 radians per second with 2 rings free and at 6 with
// 1 ring free.
class Ring {
  public:
    Ring()
        : towerChange("OnTowerChange"),
          levelLoaded("OnLevelLoaded"),
          shared("RingMaterial"),
          tower(rt.Spawn<Tower>("Tower")),
          object(rt.MakeObject("LoseRing")),
          renderer(object.AddComponent<engine::MeshRenderer>()) {
        tower.Grid().Init(10, 8, false);
        shared.SetColor("_Color", Color(0.2f, 0.2f, 0.2f, 1.0f));
        renderer.SetSharedMaterial(&shared);
        object.SetActive(false);
        ring = &object.AddComponent<LoseRing>();
        ring->rend = &renderer;
        ring->onTowerChange = &towerChange;
        ring->onLevelLoaded = &levelLoaded;
        ring->frequenciesPerRemainigRings[2] = 3.0f;
        ring->frequenciesPerRemainigRings[1] = 6.0f;
        object.SetActive(true);
        rt.Step(kFrame);  // Start finds the tower
    }

    // Bricks in column 0 from ring 0 up to `topRing` (none for -1), then
    // the tower's change event.
    void BuildTo(int32_t topRing) {
        for (int32_t r = 0; r < tower.Grid().Rings(); ++r) tower.Grid().ClearCell(r, 0);
        for (int32_t r = 0; r <= topRing; ++r)
            tower.Grid().OccupyCell(r, 0, engine::Ref<BrickType>(&kind), nullptr);
        towerChange.Raise();
    }
    Color Shown() const {
        const engine::Material* own = renderer.SharedMaterial().Get();
        return own != nullptr ? own->GetColor("_Color") : Color();
    }

    puzzle_test::PlainKind kind;
    engine::VoidEvent towerChange;
    engine::VoidEvent levelLoaded;
    engine::Material shared;
    testing_support::SceneRuntime rt;
    Tower& tower;
    engine::GameObject& object;
    engine::MeshRenderer& renderer;
    LoseRing* ring = nullptr;
};

struct FreeRingsCase {
    const char* name;
    // The highest ring with a brick; -1 for an empty tower.
    int32_t topRing;
    bool pulses;
    float frequency;
};

void PrintTo(const FreeRingsCase& c, std::ostream* os) { *os << c.name; }

const FreeRingsCase kFreeRingsCases[] = {
    {"TwoFreeRingsPulseAtTheirRate", 7, true, 3.0f},
    {"OneFreeRingPulsesFaster", 8, true, 6.0f},
    {"ThreeFreeRingsHaveNoRate", 6, false, 0.0f},
    // Nothing above the top ring is free.
    {"FullTowerHasNoRate", 9, false, 0.0f},
    // An empty tower reads as bricks in ring 0: rings - 1 free.
    {"EmptyTowerLeavesNineFree", -1, false, 0.0f},
};

class LoseRingFreeRings : public ::testing::TestWithParam<FreeRingsCase> {};

TEST_P(LoseRingFreeRings, PulseOnlyForACountWithARate) {
    const FreeRingsCase& c = GetParam();
    Ring ring;
    ring.BuildTo(c.topRing);
    EXPECT_EQ(c.pulses, ring.ring->Active());
    ring.rt.Step(kFrame);
    if (c.pulses) {
        EXPECT_FLOAT_EQ(c.frequency, ring.ring->Frequency());
        // The pulse starts half way between the colours.
        ExpectNear(ring.Shown(), Color(1.0f, 0.5f, 0.5f, 1.0f));
    } else {
        ExpectNear(ring.Shown(), Color::white);
    }
}

INSTANTIATE_TEST_SUITE_P(LoseRing, LoseRingFreeRings, ::testing::ValuesIn(kFreeRingsCases),
                         testing_support::CaseName());

TEST(LoseRing, EmptyTowerCountsRingsMinusOneFree) {
    Ring ring;
    ring.ring->frequenciesPerRemainigRings[9] = 1.5f;
    ring.BuildTo(-1);
    EXPECT_TRUE(ring.ring->Active());
    EXPECT_FLOAT_EQ(1.5f, ring.ring->Frequency());
}

TEST(LoseRing, PulsesOnItsOwnMaterialAndGoesBackToTheNormalColour) {
    Ring ring;
    ring.ring->alarmColor = Color(1.0f, 0.0f, 0.0f, 0.0f);
    ring.BuildTo(7);
    // Frame by frame the colour follows sin(time x 3) between the two.
    double time = 0.0;
    for (int frame = 0; frame < 40; ++frame) {
        ring.rt.Step(kFrame);
        const float k = static_cast<float>(std::sin(time * 3.0)) * 0.5f + 0.5f;
        SCOPED_TRACE(frame);
        ExpectNear(ring.Shown(), Color(1.0f, 1.0f - k, 1.0f - k, 1.0f - k));
        time += kFrame;
    }
    EXPECT_NEAR(40 * kFrame, ring.ring->PulseTime(), 1e-4);
    // The shared material is left alone.
    EXPECT_TRUE(ring.renderer.IsOwnMaterial(0));
    ExpectNear(ring.shared.GetColor("_Color"), Color(0.2f, 0.2f, 0.2f, 1.0f));

    // A change that keeps an alarm restarts the pulse half way.
    ring.BuildTo(8);
    ring.rt.Step(kFrame);
    ExpectNear(ring.Shown(), Color(1.0f, 0.5f, 0.5f, 0.5f));

    // A count without a rate, or a new level, shows the normal colour again.
    ring.BuildTo(3);
    EXPECT_FALSE(ring.ring->Active());
    ExpectNear(ring.Shown(), Color::white);
    ring.BuildTo(7);
    ring.rt.StepFrames(10, kFrame);
    ring.levelLoaded.Raise();
    ring.rt.StepFrames(10, kFrame);
    EXPECT_FALSE(ring.ring->Active());
    ExpectNear(ring.Shown(), Color::white);
}

TEST(LoseRing, WithoutATowerOrARendererItStaysQuiet) {
    testing_support::SceneRuntime rt;
    engine::VoidEvent towerChange("OnTowerChange");
    engine::GameObject& object = rt.MakeObject("LoseRing");
    object.SetActive(false);
    auto& ring = object.AddComponent<LoseRing>();
    ring.onTowerChange = &towerChange;
    ring.frequenciesPerRemainigRings[0] = 1.0f;
    object.SetActive(true);
    rt.Step(kFrame);
    towerChange.Raise();
    rt.Step(kFrame);
    EXPECT_FALSE(ring.Active());
}

}  // namespace
