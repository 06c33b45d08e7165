// The engine's authored curve: straight lines between keys, flat at the ends.
#include <gtest/gtest.h>

#include <vector>

#include "engine/math/AnimationCurve.h"

namespace {

using engine::AnimationCurve;
using engine::AnimationCurveKey;

struct CurveCase {
    std::vector<AnimationCurveKey> keys;
    float time;
    float value;
};

TEST(AnimationCurve, EvaluatesByStraightLinesHeldFlatAtTheEnds) {
    const std::vector<CurveCase> cases = {
        {{}, 7.0f, 1.0f},                       // no keys: leaves things unchanged
        {{{6, 2.0f}}, 100.0f, 2.0f},            // one key: flat
        {{{6, 1.0f}, {16, 0.5f}}, 0.0f, 1.0f},  // before the first
        {{{6, 1.0f}, {16, 0.5f}}, 11.0f, 0.75f},
        {{{6, 1.0f}, {16, 0.5f}}, 40.0f, 0.5f},  // after the last
        {{{6, 1.0f}, {10, 3.0f}, {16, 0.0f}}, 13.0f, 1.5f},
        {{{0, 0.0f}, {0.5f, 1.0f}, {1, 0.0f}}, 0.25f, 0.5f},
        {{{2, 4.0f}, {2, 8.0f}}, 2.0f, 4.0f},  // a step: the first key holds at its time
    };
    for (const CurveCase& c : cases) {
        const AnimationCurve curve(c.keys);
        EXPECT_FLOAT_EQ(curve.Evaluate(c.time), c.value) << "at " << c.time;
    }
}

TEST(AnimationCurve, SortKeysOrdersByTimeKeepingEqualTimesInOrder) {
    AnimationCurve curve({{1, 10.0f}, {0, 0.0f}, {1, 20.0f}, {0.5f, 5.0f}});
    curve.SortKeys();
    std::vector<float> values;
    for (const AnimationCurveKey& key : curve.keys) values.push_back(key.value);
    EXPECT_EQ(values, (std::vector<float>{0.0f, 5.0f, 10.0f, 20.0f}));
    EXPECT_FLOAT_EQ(curve.Evaluate(0.75f), 7.5f);
}

}  // namespace
