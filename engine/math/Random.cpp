/*
 * Produces repeatable random numbers from 128 bits of state. SetSeed spreads one 64-bit seed over
 * the four state words, NextUInt steps them, and the other draws are built on NextUInt, so each
 * call that draws moves the whole sequence on. Adding, removing or reordering calls therefore
 * changes what later callers get from the same generator.
 */
#include "engine/math/Random.h"

#include "engine/core/Runtime.h"

namespace engine {

namespace {

// Advances `x` in place, so successive calls on one variable give different outputs.
uint64_t SplitMix64(uint64_t& x) {
    uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

// `k` must lie in 1 to 31, since a shift by 32 is undefined; the callers here use 7 and 11.
uint32_t Rotl(uint32_t v, int k) { return (v << k) | (v >> (32 - k)); }

// The runtime's shared generator, seeded lazily so it always takes the seed
// of the runtime that owns it.
struct SharedRandom {
    Random random;
    // Stays true after the first use, so later Shared() calls continue the sequence instead of
    // restarting it.
    bool seeded = false;
};

}  // namespace

Random& Random::Shared() {
    Runtime& runtime = Runtime::Current();
    SharedRandom& shared = runtime.Service<SharedRandom>();
    if (!shared.seeded) {
        shared.random.SetSeed(runtime.RandomSeed());
        shared.seeded = true;
    }
    return shared.random;
}

void Random::SetSeed(uint64_t seed) {
    uint64_t x = seed;
    const uint64_t a = SplitMix64(x);
    const uint64_t b = SplitMix64(x);
    state_[0] = static_cast<uint32_t>(a);
    state_[1] = static_cast<uint32_t>(a >> 32);
    state_[2] = static_cast<uint32_t>(b);
    state_[3] = static_cast<uint32_t>(b >> 32);
    // From an all-zero state NextUInt would return 0 forever.
    if ((state_[0] | state_[1] | state_[2] | state_[3]) == 0) state_[0] = 1;  // never all zero
}

uint32_t Random::NextUInt() {
    // The result and `t` both need state_[1] from before the step, and the xors below feed on each
    // other, so their order is part of the sequence.
    const uint32_t result = Rotl(state_[1] * 5u, 7) * 9u;
    const uint32_t t = state_[1] << 9;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = Rotl(state_[3], 11);
    return result;
}

int32_t Random::Range(int32_t min, int32_t maxExclusive) {
    // An empty range uses up no draw.
    if (min == maxExclusive) return min;
    const bool reversed = maxExclusive < min;
    // Width of the range, up to 2^32 - 1, without overflowing int32.
    const uint64_t width = reversed
                               ? static_cast<uint64_t>(static_cast<int64_t>(min) - maxExclusive)
                               : static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - min);
    // Unbiased bounded draw (Lemire): reject the few low products that would
    // favour some values.
    uint64_t m = static_cast<uint64_t>(NextUInt()) * width;
    uint32_t low = static_cast<uint32_t>(m);
    // The threshold is below the width, so most draws skip the slow modulo. For width 10 it is 6;
    // a draw of 3221225472 gives 7.5 * 2^32, whose low half passes and whose high half is the
    // offset 7.
    if (low < width) {
        const uint32_t threshold = static_cast<uint32_t>((uint64_t{1} << 32) % width);
        while (low < threshold) {
            m = static_cast<uint64_t>(NextUInt()) * width;
            low = static_cast<uint32_t>(m);
        }
    }
    const int64_t offset = static_cast<int64_t>(m >> 32);
    // Range(5, 2) has width 3 and offsets 0 to 2, giving 3 to 5.
    return reversed ? static_cast<int32_t>(static_cast<int64_t>(maxExclusive) + 1 + offset)
                    : static_cast<int32_t>(static_cast<int64_t>(min) + offset);
}

float Random::Value() {
    // 24 random bits over 2^24 - 1 reach both 0 and 1 exactly.
    return static_cast<float>(NextUInt() >> 8) / 16777215.0f;
}

float Random::Range(float min, float maxInclusive) { return min + (maxInclusive - min) * Value(); }

Vector2 Random::InsideUnitCircle() {
    // Draws from the enclosing square until a point falls in the circle, about 79% of tries, so
    // the number of draws used varies.
    for (;;) {
        const Vector2 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (p.SqrMagnitude() <= 1.0f) return p;
    }
}

Vector3 Random::InsideUnitSphere() {
    for (;;) {
        // The ball fills about 52% of its cube, so roughly two tries are needed on average.
        const Vector3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (p.SqrMagnitude() <= 1.0f) return p;
    }
}

Vector3 Random::OnUnitSphere() {
    for (;;) {
        const Vector3 p = InsideUnitSphere();
        const float sq = p.SqrMagnitude();
        // Points within 0.01 of the centre are redrawn, as dividing by so short a length is
        // imprecise. The test looks at length alone and so favours no direction.
        if (sq > 1e-4f) return p / std::sqrt(sq);
    }
}

}  // namespace engine
