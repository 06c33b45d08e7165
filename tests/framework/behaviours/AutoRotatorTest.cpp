// The auto-rotator: turns about the world's or its own axes, on scaled or
// unscaled time, with a speed and axis drawn at start when asked.
#include <gtest/gtest.h>

#include <ostream>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "framework/behaviours/KV_AutoRotator.h"
#include "tests/support/CaseName.h"
#include "tests/support/NearExpect.h"
#include "tests/support/SceneTestKit.h"

namespace {

using engine::Quaternion;
using engine::Vector3;
using Kelvane::KV_AutoRotator;
using Kelvane::RotationSpace;

struct SpaceCase {
    const char* name;
    RotationSpace space;
    // Where the object's nose (its forward) points after a quarter turn
    // about y, from a start tipped 90 degrees about x (nose pointing down).
    Vector3 nose;
};

void PrintTo(const SpaceCase& c, std::ostream* out) { *out << c.name; }

const SpaceCase kSpaceCases[] = {
    // About the world's up: a nose pointing down stays pointing down.
    {"WorldTurnsAboutTheWorldsAxes", RotationSpace::World, Vector3(0, -1, 0)},
    // About its own up, which now lies along the world's back: the nose
    // swings from down to the world's right.
    {"SelfTurnsAboutItsOwnAxes", RotationSpace::Self, Vector3(1, 0, 0)},
};

class AutoRotatorSpace : public testing::TestWithParam<SpaceCase> {};

TEST_P(AutoRotatorSpace, QuarterTurnFromATippedStart) {
    const SpaceCase& c = GetParam();
    testing_support::SceneRuntime rt;
    auto& rotator = rt.Spawn<KV_AutoRotator>("spinner");
    rotator.GetTransform().SetRotation(Quaternion::Euler(90, 0, 0));
    rotator.axis = Vector3(0, 1, 0);
    rotator.angularSpeed = 90.0f;
    rotator.space = c.space;

    rt.StepFrames(4, 0.25);
    testing_support::ExpectNear(rotator.GetTransform().Forward(), c.nose, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(AutoRotator, AutoRotatorSpace, testing::ValuesIn(kSpaceCases),
                         testing_support::CaseName());

TEST(AutoRotator, WorldModeUnderATurnedParentStillTurnsAboutTheWorldsUp) {
    testing_support::SceneRuntime rt;
    engine::GameObject& parent = rt.MakeObject("parent");
    parent.GetTransform().SetRotation(Quaternion::Euler(0, 0, 90));
    auto& rotator = rt.SpawnUnder<KV_AutoRotator>(parent.GetTransform(), "spinner");
    rotator.axis = Vector3(0, 1, 0);
    rotator.angularSpeed = 45.0f;
    rotator.space = RotationSpace::World;
    const Quaternion start = rotator.GetTransform().Rotation();

    rt.StepFrames(2, 1.0);
    const Quaternion expected = Quaternion::AngleAxis(90.0f, Vector3::up) * start;
    EXPECT_LT(Quaternion::Angle(expected, rotator.GetTransform().Rotation()), 0.05f);
}

TEST(AutoRotator, ScaledTimeStopsWhenTheGameIsPausedUnscaledKeepsTurning) {
    testing_support::SceneRuntime rt;
    auto& scaled = rt.Spawn<KV_AutoRotator>("scaled");
    auto& unscaled = rt.Spawn<KV_AutoRotator>("unscaled");
    for (KV_AutoRotator* r : {&scaled, &unscaled}) {
        r->axis = Vector3(0, 0, 1);
        r->angularSpeed = 30.0f;
    }
    unscaled.unscaledTime = true;
    rt.Runtime().SetTimeScale(0.0f);

    rt.StepFrames(2, 0.5);
    EXPECT_EQ(Quaternion::identity, scaled.GetTransform().LocalRotation());
    EXPECT_LT(
        Quaternion::Angle(Quaternion::Euler(0, 0, 30), unscaled.GetTransform().LocalRotation()),
        0.05f);
}

TEST(AutoRotator, DrawsItsSpeedInRangeAndAUnitAxisBeforeTheFirstFrame) {
    testing_support::SceneRuntime rt;
    for (int i = 0; i < 20; ++i) {
        auto& rotator = rt.Spawn<KV_AutoRotator>("spinner");
        rotator.randomSpeed = true;
        rotator.angularSpeedMin = 10.0f;
        rotator.angularSpeedMax = 20.0f;
        rotator.randomAxis = true;
        rt.Step();
        EXPECT_GE(rotator.angularSpeed, 10.0f);
        EXPECT_LE(rotator.angularSpeed, 20.0f);
        EXPECT_NEAR(1.0f, rotator.axis.Magnitude(), 1e-4f);
    }
}

}  // namespace
