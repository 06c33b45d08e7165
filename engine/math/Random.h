#pragma once

#include <cstdint>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

// A seedable, deterministic source of random numbers (xoshiro128**, seeded
// through splitmix64): the same seed gives the same draws on every machine.
//
// The game's shared generator is Random::Shared(): one per runtime, seeded
// from Runtime::RandomSeed() on first use and gone with the runtime, so tests
// with the same seed see the same draws. Code that needs a stream of its own
// makes its own Random.
class Random {
  public:
    explicit Random(uint64_t seed = 0) { SetSeed(seed); }

    // The current runtime's generator.
    static Random& Shared();

    void SetSeed(uint64_t seed);

    // Uniform in [min, maxExclusive); min when the range is empty. With
    // maxExclusive < min the draw lies in (maxExclusive, min].
    int32_t Range(int32_t min, int32_t maxExclusive);
    // Uniform in [min, maxInclusive], both ends included.
    float Range(float min, float maxInclusive);
    // Uniform in [0, 1], both ends included.
    float Value();
    // A point inside or on the unit circle, uniformly spread.
    Vector2 InsideUnitCircle();
    // A point inside or on the unit sphere, uniformly spread.
    Vector3 InsideUnitSphere();
    // A random direction (a point on the unit sphere).
    Vector3 OnUnitSphere();

    // The next raw 32 bits.
    uint32_t NextUInt();

  private:
    uint32_t state_[4];
};

}  // namespace engine
