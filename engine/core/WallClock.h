#pragma once

#include <cstdint>

namespace engine {

// Wall-clock time as 100 ns ticks since 0001-01-01 00:00:00 (the tick scale
// of engine::DateTime). Injected into the runtime so every time-based feature
// can be tested with a clock that a test moves by hand.
class WallClock {
  public:
    virtual ~WallClock() = default;
    virtual int64_t UtcNowTicks() const = 0;
    // Offset of the device's local time from UTC, in ticks.
    virtual int64_t LocalOffsetTicks() const { return 0; }
};

// The machine's clock.
class SystemWallClock final : public WallClock {
  public:
    int64_t UtcNowTicks() const override;
    int64_t LocalOffsetTicks() const override;
};

// A clock that moves only when told to.
class FakeWallClock final : public WallClock {
  public:
    // 2026-01-01 00:00:00 UTC, a fixed and unremarkable start.
    static constexpr int64_t kDefaultStart = 639028224000000000LL;
    static constexpr int64_t kTicksPerSecond = 10'000'000LL;

    explicit FakeWallClock(int64_t utcTicks = kDefaultStart) : now_(utcTicks) {}

    int64_t UtcNowTicks() const override { return now_; }
    int64_t LocalOffsetTicks() const override { return offset_; }

    void SetUtcTicks(int64_t ticks) { now_ = ticks; }
    void AdvanceTicks(int64_t ticks) { now_ += ticks; }
    void AdvanceSeconds(double seconds) {
        now_ += static_cast<int64_t>(seconds * static_cast<double>(kTicksPerSecond));
    }
    void SetLocalOffsetTicks(int64_t ticks) { offset_ = ticks; }

  private:
    int64_t now_;
    int64_t offset_ = 0;
};

}  // namespace engine
