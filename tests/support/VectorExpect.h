#pragma once

#include <gtest/gtest.h>

#include "engine/math/Vector3.h"

namespace testing_support {

// Each component within `tolerance`, reported per component on failure.
inline void ExpectNear(const engine::Vector3& actual, const engine::Vector3& expected,
                       float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace testing_support
