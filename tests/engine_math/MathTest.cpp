/*
 * Checks the engine's math types against values worked out by hand, with tables where many inputs
 * share one rule. Vector equality is itself approximate, as one of the tests shows, so plain
 * vector comparisons already allow for rounding, while rotated vectors go through a helper with a
 * wider tolerance. The quaternion tests build on one another: turns about one axis fix the
 * handedness, then come the order of composition and the reading back of angles. The random tests
 * use fixed seeds, and the last one creates a runtime per run because the shared generator starts
 * from the runtime's seed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Mathf.h"
#include "engine/math/Plane.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "tests/support/TestRuntime.h"

namespace {

using engine::Color;
using engine::Color32;
using engine::Mathf;
using engine::Quaternion;
using engine::Random;
using engine::Vector2;
using engine::Vector3;

// Each component has to be within the tolerance on its own; the length of the difference is not
// looked at. The checks are non-fatal, so one call can report all three components. A failure
// names the line in here, not the caller's.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// A tie goes to the even neighbour, so 0.5 gives 0 but 1.5 gives 2, and 2.5 comes back down to 2.
// Rounding ties away from zero would give 1, 2 and 3. The value 1e9 is exact as a float, so its
// integer can be compared exactly.
TEST(Mathf, RoundsHalfToEven) {
    struct Case {
        float in;
        int32_t out;
    };
    const Case cases[] = {{0.5f, 0},  {1.5f, 2},   {2.5f, 2},   {3.5f, 4},
                          {-0.5f, 0}, {-1.5f, -2}, {-2.5f, -2}, {2.4f, 2},
                          {2.6f, 3},  {-2.6f, -3}, {0.0f, 0},   {1e9f, 1000000000}};
    for (const Case& c : cases) EXPECT_EQ(Mathf::RoundToInt(c.in), c.out) << c.in;
    EXPECT_EQ(Mathf::Round(2.5f), 2.0f);
    EXPECT_EQ(Mathf::Round(-3.5f), -4.0f);
}

// Floor goes towards minus infinity, so -1.2 gives -2 where a plain cast would cut it to -1.
TEST(Mathf, FloorCeilAndConversionsSaturate) {
    EXPECT_EQ(Mathf::FloorToInt(-1.2f), -2);
    EXPECT_EQ(Mathf::CeilToInt(-1.2f), -1);
    EXPECT_EQ(Mathf::FloorToInt(1.9f), 1);
    EXPECT_EQ(Mathf::CeilToInt(1.1f), 2);
    // 3e10 lies outside the int32 range, where a bare cast from float is undefined behaviour in
    // C++. The conversions have to pin such values to the nearest limit and turn NaN into 0.
    EXPECT_EQ(Mathf::RoundToInt(3e10f), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(Mathf::RoundToInt(-3e10f), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(Mathf::RoundToInt(std::numeric_limits<float>::quiet_NaN()), 0);
    EXPECT_EQ(Mathf::FloorToInt(std::numeric_limits<float>::infinity()),
              std::numeric_limits<int32_t>::max());
}

TEST(Mathf, ClampLerpAndMoveTowards) {
    EXPECT_EQ(Mathf::Clamp(5.0f, 0.0f, 3.0f), 3.0f);
    // The integer form of the clamp; the line above uses the float one.
    EXPECT_EQ(Mathf::Clamp(-1, 0, 3), 0);
    EXPECT_EQ(Mathf::Clamp01(1.5f), 1.0f);
    EXPECT_EQ(Mathf::Lerp(0.0f, 10.0f, 0.25f), 2.5f);
    EXPECT_EQ(Mathf::Lerp(0.0f, 10.0f, 2.0f), 10.0f);  // t is clamped
    EXPECT_EQ(Mathf::LerpUnclamped(0.0f, 10.0f, 2.0f), 20.0f);
    EXPECT_EQ(Mathf::InverseLerp(10.0f, 20.0f, 15.0f), 0.5f);
    // Both ends are equal, so (7 - 3) / (3 - 3) would divide by zero; the agreed answer is 0.
    EXPECT_EQ(Mathf::InverseLerp(3.0f, 3.0f, 7.0f), 0.0f);
    EXPECT_EQ(Mathf::MoveTowards(0.0f, 10.0f, 3.0f), 3.0f);
    EXPECT_EQ(Mathf::MoveTowards(9.0f, 10.0f, 3.0f), 10.0f);  // never overshoots
    // The step is given as a positive amount even when the target lies below, and the direction
    // comes from the target.
    EXPECT_EQ(Mathf::MoveTowards(0.0f, -10.0f, 4.0f), -4.0f);
}

TEST(Mathf, RepeatPingPongSignAndAngles) {
    // Repeat wraps into the range from 0 up to the length: 7.5 - 2 * 3 = 1.5, and -1 + 3 = 2. A
    // bare fmod would leave -1 negative.
    EXPECT_NEAR(Mathf::Repeat(7.5f, 3.0f), 1.5f, 1e-6f);
    EXPECT_NEAR(Mathf::Repeat(-1.0f, 3.0f), 2.0f, 1e-6f);
    // The value climbs to 3 and then turns back, so 4 is one past the turn and reads 3 - 1 = 2.
    EXPECT_NEAR(Mathf::PingPong(4.0f, 3.0f), 2.0f, 1e-6f);
    EXPECT_NEAR(Mathf::PingPong(1.0f, 3.0f), 1.0f, 1e-6f);
    // Zero counts as positive here, so the result can be used as a factor without wiping out the
    // other operand.
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-0.1f), -1.0f);
    // The difference is the short way round, with its sign: 10 - 350 = -340, and adding a full
    // turn gives 20. Swapping the arguments flips the sign.
    EXPECT_NEAR(Mathf::DeltaAngle(350.0f, 10.0f), 20.0f, 1e-4f);
    EXPECT_NEAR(Mathf::DeltaAngle(10.0f, 350.0f), -20.0f, 1e-4f);
    EXPECT_FLOAT_EQ(Mathf::Deg2Rad * 180.0f, Mathf::PI);
    EXPECT_FLOAT_EQ(Mathf::Rad2Deg * Mathf::PI, 180.0f);
}

// The permitted gap grows with the size of the operands. A gap of 0.5 at one million is 5e-7 of
// the value and passes, while 1e-5 at 1 is too much. Next to zero hardly any gap is left, so even
// 1e-30 differs from it.
TEST(Mathf, ApproximatelyIsRelative) {
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0000001f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.00001f));
    EXPECT_TRUE(Mathf::Approximately(1e6f, 1e6f + 0.5f));
    EXPECT_TRUE(Mathf::Approximately(0.0f, 0.0f));
    EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-30f));
}

TEST(Vector3, ArithmeticAndProducts) {
    const Vector3 a(1, 2, 3), b(4, 5, 6);
    EXPECT_EQ(a + b, Vector3(5, 7, 9));
    EXPECT_EQ(b - a, Vector3(3, 3, 3));
    EXPECT_EQ(a * 2.0f, Vector3(2, 4, 6));
    EXPECT_EQ(2.0f * a, Vector3(2, 4, 6));
    EXPECT_EQ(b / 2.0f, Vector3(2, 2.5f, 3));
    EXPECT_EQ(-a, Vector3(-1, -2, -3));
    // 1*4 + 2*5 + 3*6 = 32.
    EXPECT_FLOAT_EQ(Vector3::Dot(a, b), 32.0f);
    // Left-handed basis: right x up = forward.
    EXPECT_EQ(Vector3::Cross(Vector3::right, Vector3::up), Vector3::forward);
    // Worked by components: 2*6 - 3*5 = -3, 3*4 - 1*6 = 6 and 1*5 - 2*4 = -3.
    EXPECT_EQ(Vector3::Cross(a, b), Vector3(-3, 6, -3));
    EXPECT_FLOAT_EQ(Vector3(3, 4, 0).Magnitude(), 5.0f);
    EXPECT_FLOAT_EQ(Vector3::Distance(Vector3::zero, Vector3(0, 3, 4)), 5.0f);
    EXPECT_EQ(Vector3(0, 3, 4).Normalized(), Vector3(0, 0.6f, 0.8f));
    // A vector this short has no dependable direction, so it normalises to zero instead of being
    // divided by its tiny length.
    EXPECT_EQ(Vector3(1e-6f, 0, 0).Normalized(), Vector3::zero);
    EXPECT_EQ(Vector3::Lerp(a, b, 0.5f), Vector3(2.5f, 3.5f, 4.5f));
    // A factor below 0 is clamped to 0, which gives the start point back.
    EXPECT_EQ(Vector3::Lerp(a, b, -1.0f), a);
    EXPECT_EQ(Vector3::MoveTowards(Vector3::zero, Vector3(10, 0, 0), 4.0f), Vector3(4, 0, 0));
    EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::right, Vector3::forward), 90.0f);
    EXPECT_EQ(Vector3::one, Vector3(1, 1, 1));
    EXPECT_EQ(Vector3::up, Vector3(0, 1, 0));
}

// A difference of 1e-6 in one component still counts as equal and 1e-4 does not. Code that needs
// an exact match has to compare the components itself.
TEST(Vector3, EqualityIsApproximate) {
    EXPECT_TRUE(Vector3(1, 2, 3) == Vector3(1.000001f, 2, 3));
    EXPECT_FALSE(Vector3(1, 2, 3) == Vector3(1.0001f, 2, 3));
    EXPECT_TRUE(Vector2(1, 2) == Vector2(1, 2.000001f));
    EXPECT_TRUE(Vector2(1, 2) != Vector2(1, 2.001f));
}

TEST(Vector2, ArithmeticAndHelpers) {
    const Vector2 a(3, 4);
    EXPECT_FLOAT_EQ(a.Magnitude(), 5.0f);
    EXPECT_EQ(a.Normalized(), Vector2(0.6f, 0.8f));
    EXPECT_EQ(a + Vector2::one, Vector2(4, 5));
    EXPECT_FLOAT_EQ(Vector2::Dot(a, Vector2::right), 3.0f);
    EXPECT_FLOAT_EQ(Vector2::Distance(a, Vector2::zero), 5.0f);
    EXPECT_EQ(Vector2::Lerp(Vector2::zero, a, 0.5f), Vector2(1.5f, 2.0f));
    EXPECT_FLOAT_EQ(Vector2::Angle(Vector2::up, Vector2::right), 90.0f);
}

// Each row turns a vector by one Euler angle, so a flipped sign or swapped axis shows up in a
// single row. The 90 degree turns leave small residues in components that should be 0, which is
// why the helper compares them.
TEST(Quaternion, AxisRotationsFollowTheLeftHandedConvention) {
    struct Case {
        Vector3 euler;
        Vector3 in;
        Vector3 out;
    };
    const Case cases[] = {
        {{0, 90, 0}, Vector3::forward, Vector3::right},  // yaw right
        {{90, 0, 0}, Vector3::forward, Vector3::down},   // pitch down
        {{0, 0, 90}, Vector3::right, Vector3::up},       // roll
        {{0, 180, 0}, Vector3::right, Vector3::left},
        {{0, 0, 0}, Vector3(1, 2, 3), Vector3(1, 2, 3)},
    };
    for (const Case& c : cases) ExpectNear(Quaternion::Euler(c.euler) * c.in, c.out);
}

TEST(Quaternion, EulerAppliesZThenXThenY) {
    // In a product the rightmost rotation acts first, so this reads z, x, y from right to left.
    // Euler takes its arguments as x, y, z, hence 20, 30, 10 below.
    const Quaternion composed = Quaternion::AngleAxis(30, Vector3::up) *
                                Quaternion::AngleAxis(20, Vector3::right) *
                                Quaternion::AngleAxis(10, Vector3::forward);
    EXPECT_TRUE(Quaternion::Euler(20, 30, 10) == composed);
    // Applying the rotations one by one: z first, then x, then y.
    const Vector3 p(1, 2, 3);
    const Vector3 stepwise = Quaternion::AngleAxis(30, Vector3::up) *
                             (Quaternion::AngleAxis(20, Vector3::right) *
                              (Quaternion::AngleAxis(10, Vector3::forward) * p));
    ExpectNear(Quaternion::Euler(20, 30, 10) * p, stepwise);
}

// Different triples can describe the same rotation, such as -10 and 350 about x, so the loop
// compares the rebuilt rotations and not the angles. What it does ask of the angles is that each
// lies in [0, 360).
TEST(Quaternion, EulerAnglesRoundTrip) {
    const Vector3 cases[] = {{10, 20, 30},   {0, 0, 0},      {350, 10, 5},
                             {45, 270, 180}, {80, 100, 200}, {300, 1, 359}};
    for (const Vector3& e : cases) {
        const Vector3 back = Quaternion::Euler(e).EulerAngles();
        EXPECT_TRUE(Quaternion::Euler(back) == Quaternion::Euler(e))
            << e.x << "," << e.y << "," << e.z;
        for (float v : {back.x, back.y, back.z}) {
            EXPECT_GE(v, 0.0f);
            EXPECT_LT(v, 360.0f);
        }
    }
    // For a plain triple the angles themselves come back as well. The tolerance is wider because
    // these are degrees recovered through trigonometry.
    ExpectNear(Quaternion::Euler(10, 20, 30).EulerAngles(), Vector3(10, 20, 30), 1e-3f);
    ExpectNear(Quaternion::Euler(-10, 0, 0).EulerAngles(), Vector3(350, 0, 0), 1e-3f);
    // Straight down: y and z share an axis; the rotation is still the same.
    const Quaternion down = Quaternion::Euler(90, 30, 0);
    EXPECT_TRUE(Quaternion::Euler(down.EulerAngles()) == down);
}

TEST(Quaternion, InverseMultiplyAndInterpolate) {
    const Quaternion q = Quaternion::Euler(15, 40, -25);
    EXPECT_TRUE(q * Quaternion::Inverse(q) == Quaternion::identity);
    const Vector3 p(2, -1, 5);
    ExpectNear(Quaternion::Inverse(q) * (q * p), p);
    const Quaternion a = Quaternion::identity;
    const Quaternion b = Quaternion::Euler(0, 90, 0);
    EXPECT_TRUE(Quaternion::Slerp(a, b, 0.5f) == Quaternion::Euler(0, 45, 0));
    EXPECT_TRUE(Quaternion::Slerp(a, b, 0.0f) == a);
    EXPECT_TRUE(Quaternion::Slerp(a, b, 3.0f) == b);  // t is clamped
    EXPECT_NEAR(Quaternion::Angle(a, b), 90.0f, 1e-3f);
    // The turn from a to b is 90 degrees, so a limit of 30 stops a third of the way.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::RotateTowards(a, b, 30.0f), a), 30.0f, 1e-3f);
    // The axis need not have unit length, but a zero axis has no direction and yields no rotation.
    EXPECT_TRUE(Quaternion::AngleAxis(90, Vector3(0, 5, 0)) == b);
    EXPECT_TRUE(Quaternion::AngleAxis(90, Vector3::zero) == Quaternion::identity);
}

TEST(Quaternion, LookAndFromToRotations) {
    ExpectNear(Quaternion::LookRotation(Vector3::right) * Vector3::forward, Vector3::right);
    ExpectNear(Quaternion::LookRotation(Vector3::right) * Vector3::up, Vector3::up);
    ExpectNear(Quaternion::LookRotation(Vector3(0, 0, -1)) * Vector3::forward, Vector3::back);
    // Looking straight along up leaves the roll open, so only the forward direction is checked.
    ExpectNear(Quaternion::LookRotation(Vector3::up) * Vector3::forward, Vector3::up);
    EXPECT_TRUE(Quaternion::LookRotation(Vector3::zero) == Quaternion::identity);
    ExpectNear(Quaternion::FromToRotation(Vector3::up, Vector3::right) * Vector3::up,
               Vector3::right);
    // For opposite vectors the cross product is zero and gives no axis, so the half turn needs
    // some other perpendicular one.
    ExpectNear(Quaternion::FromToRotation(Vector3::up, Vector3::down) * Vector3::up, Vector3::down);
}

TEST(Plane, RaycastMeetsItInFrontOnlyAndNeverAlongIt) {
    // z = 2: the points with Dot((0, 0, 1), p) - 2 = 0; the normal is kept normalised.
    const engine::Plane plane(engine::Vector3(0, 0, 4), -2.0f);
    EXPECT_FLOAT_EQ(plane.normal.z, 1.0f);
    float enter = -1.0f;
    EXPECT_TRUE(
        plane.Raycast(engine::Ray(engine::Vector3(1, 1, -3), engine::Vector3(0, 0, 1)), enter));
    // From z = -3 to z = 2 along a unit direction is 5.
    EXPECT_FLOAT_EQ(enter, 5.0f);
    // Behind the origin: false, with the negative distance.
    EXPECT_FALSE(
        plane.Raycast(engine::Ray(engine::Vector3(0, 0, 3), engine::Vector3(0, 0, 1)), enter));
    EXPECT_FLOAT_EQ(enter, -1.0f);
    // Along the plane, and on a plane without a normal: false and 0.
    EXPECT_FALSE(plane.Raycast(engine::Ray(engine::Vector3(), engine::Vector3(1, 0, 0)), enter));
    EXPECT_FLOAT_EQ(enter, 0.0f);
    // The normal is too short to normalise and becomes zero, so no ray can have a component along
    // it.
    const engine::Plane flat(engine::Vector3(0, 0, 1e-6f), 1.0f);
    EXPECT_EQ(flat.normal, engine::Vector3());
    EXPECT_FALSE(flat.Raycast(engine::Ray(engine::Vector3(), engine::Vector3(0, 0, 1)), enter));
    EXPECT_FLOAT_EQ(enter, 0.0f);
}

TEST(Color, ConvertsToAndFromBytes) {
    // 0.5 * 255 = 127.5, which rounds up to 128.
    EXPECT_EQ(Color(1, 0, 0.5f, 1).ToColor32(), Color32(255, 0, 128, 255));
    EXPECT_EQ(Color(2, -1, 0, 0).ToColor32(), Color32(255, 0, 0, 0));  // clamped
    EXPECT_TRUE(Color32(255, 0, 51, 255).ToColor() == Color(1, 0, 0.2f, 1));
    EXPECT_TRUE(Color::Lerp(Color::black, Color::white, 0.5f) == Color(0.5f, 0.5f, 0.5f, 1));
    // Scaling a colour scales its alpha too: red starts with alpha 1 and ends with 0.5.
    EXPECT_TRUE(Color::red * 0.5f == Color(0.5f, 0, 0, 0.5f));
    EXPECT_TRUE(Color::clear == Color(0, 0, 0, 0));
}

TEST(Random, SameSeedSameDraws) {
    Random a(42), b(42), c(43);
    std::vector<int32_t> da, db, dc;
    for (int i = 0; i < 16; ++i) {
        da.push_back(a.Range(0, 1000));
        db.push_back(b.Range(0, 1000));
        dc.push_back(c.Range(0, 1000));
    }
    EXPECT_EQ(da, db);
    // Sixteen draws out of a thousand values make an accidental match between two seeds
    // practically impossible.
    EXPECT_NE(da, dc);
    a.SetSeed(7);
    b.SetSeed(7);
    EXPECT_EQ(a.Value(), b.Value());
}

// The integer range leaves out its upper bound, while the float range and Value may return theirs,
// hence the LT and LE checks.
TEST(Random, RangesStayInBounds) {
    Random r(1);
    std::set<int32_t> seen;
    for (int i = 0; i < 2000; ++i) {
        const int32_t v = r.Range(-2, 3);
        EXPECT_GE(v, -2);
        EXPECT_LT(v, 3);
        seen.insert(v);
        const float f = r.Range(1.5f, 2.5f);
        EXPECT_GE(f, 1.5f);
        EXPECT_LE(f, 2.5f);
        const float u = r.Value();
        EXPECT_GE(u, 0.0f);
        EXPECT_LE(u, 1.0f);
        EXPECT_LE(r.InsideUnitCircle().SqrMagnitude(), 1.0f);
        EXPECT_NEAR(r.OnUnitSphere().Magnitude(), 1.0f, 1e-5f);
    }
    // With 2000 draws over five values each one should turn up, which also shows that -2 is
    // reachable and 3 is not.
    EXPECT_EQ(seen, (std::set<int32_t>{-2, -1, 0, 1, 2}));
    // An empty range gives its bound back.
    EXPECT_EQ(r.Range(5, 5), 5);
    for (int i = 0; i < 100; ++i) {
        const int32_t v = r.Range(5, 2);  // reversed: (2, 5]
        EXPECT_GT(v, 2);
        EXPECT_LE(v, 5);
    }
    // The width of this range is 4294967295, which does not fit in an int32, so working it out in
    // signed 32-bit arithmetic would overflow.
    const int32_t wide =
        r.Range(std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
    EXPECT_LT(wide, std::numeric_limits<int32_t>::max());
}

// Each block ends its runtime before the next begins, so equal draws have to come from the seed
// and not from a generator that kept running. The wide range makes a chance match unlikely.
TEST(Random, SharedGeneratorFollowsTheRuntimeSeed) {
    std::vector<int32_t> first, second, other;
    {
        testing_support::TestRuntime rt(99);
        for (int i = 0; i < 8; ++i) first.push_back(Random::Shared().Range(0, 1 << 30));
    }
    {
        testing_support::TestRuntime rt(99);
        for (int i = 0; i < 8; ++i) second.push_back(Random::Shared().Range(0, 1 << 30));
    }
    {
        testing_support::TestRuntime rt(100);
        for (int i = 0; i < 8; ++i) other.push_back(Random::Shared().Range(0, 1 << 30));
    }
    EXPECT_EQ(first, second);
    EXPECT_NE(first, other);
}

}  // namespace
