/*
 * Reads the machine's clock and time zone and converts both to 100 ns ticks.
 */
#include "engine/core/WallClock.h"

#include <chrono>
#include <ctime>

namespace engine {

namespace {
// Ticks from 0001-01-01 to 1970-01-01.
constexpr int64_t kUnixEpochTicks = 621355968000000000LL;
}  // namespace

int64_t SystemWallClock::UtcNowTicks() const {
    using namespace std::chrono;
    auto since = duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count();
    return kUnixEpochTicks + since / 100;
}

int64_t SystemWallClock::LocalOffsetTicks() const {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_gmtoff is in seconds east of UTC, so one hour, 3600, gives 36,000,000,000 ticks.
    return static_cast<int64_t>(local.tm_gmtoff) * 10'000'000LL;
}

}  // namespace engine
