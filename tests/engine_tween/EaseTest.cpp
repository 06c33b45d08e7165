#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/tween/Ease.h"
#include "tests/support/CaseName.h"

namespace {

using engine::Ease;

struct EaseCase {
    std::string name;
    Ease ease;
    float half;  // the value at t = 0.5
};
void PrintTo(const EaseCase& c, std::ostream* out) { *out << c.name; }

// Known values of the standard curves at the half-way point.
const EaseCase kEases[] = {
    {"Linear", Ease::Linear, 0.5f},
    {"InSine", Ease::InSine, 0.29289f},
    {"OutSine", Ease::OutSine, 0.70711f},
    {"InOutSine", Ease::InOutSine, 0.5f},
    {"InQuad", Ease::InQuad, 0.25f},
    {"OutQuad", Ease::OutQuad, 0.75f},
    {"InOutQuad", Ease::InOutQuad, 0.5f},
    {"InCubic", Ease::InCubic, 0.125f},
    {"OutCubic", Ease::OutCubic, 0.875f},
    {"InBack", Ease::InBack, -0.08770f},
    {"OutBack", Ease::OutBack, 1.08770f},
    {"InOutBack", Ease::InOutBack, 0.5f},
    {"OutElastic", Ease::OutElastic, 1.01563f},
    {"InElastic", Ease::InElastic, -0.01563f},
    {"OutBounce", Ease::OutBounce, 0.76563f},
    {"InBounce", Ease::InBounce, 0.23438f},
};

class EaseCurve : public testing::TestWithParam<EaseCase> {};

TEST_P(EaseCurve, HitsBothEndsExactlyAndTheKnownMiddle) {
    const EaseCase& c = GetParam();
    EXPECT_EQ(engine::Evaluate(c.ease, 0.0f), 0.0f);
    EXPECT_EQ(engine::Evaluate(c.ease, 1.0f), 1.0f);
    EXPECT_NEAR(engine::Evaluate(c.ease, 0.5f), c.half, 1e-4f);
}

TEST_P(EaseCurve, ClampsProgressOutsideZeroToOne) {
    const EaseCase& c = GetParam();
    EXPECT_EQ(engine::Evaluate(c.ease, -2.0f), 0.0f);
    EXPECT_EQ(engine::Evaluate(c.ease, 3.0f), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Eases, EaseCurve, testing::ValuesIn(kEases), testing_support::CaseName());

}  // namespace
