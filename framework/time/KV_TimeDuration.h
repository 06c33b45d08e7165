#pragma once

#include <cstdint>
#include <string>

#include "engine/time/TimeSpan.h"

namespace Kelvane::Utility {

// A duration authored as hours, minutes and seconds (cooldowns, timers).
// The three-value constructor and Redistribute carry whole minutes out of
// the seconds and whole hours out of the minutes; the fields themselves, as
// authored, may hold any values.
struct KV_TimeDuration {
    static constexpr float oneOn60 = 0.016666668f;
    static constexpr float oneOn3600 = 0.00027777778f;

    int32_t hours = 0;
    int32_t minutes = 0;
    int32_t seconds = 0;

    KV_TimeDuration() = default;
    // minutes += seconds / 60; hours += minutes / 60; then minutes and
    // seconds keep their remainders (division and remainder truncate toward
    // zero, so negative parts stay negative).
    KV_TimeDuration(int32_t hours, int32_t minutes, int32_t seconds);

    // The same carry applied to the fields as they are.
    void Redistribute();

    engine::TimeSpan TimeSpan() const;
    int32_t TotalSeconds() const;
    float TotalMinutes() const;
    float TotalHours() const;

    // "2h 0m 5s", "4m 0s", "9s"; leading zero parts are left out ("0s" for
    // zero).
    std::string ToString() const;

    bool operator==(const KV_TimeDuration&) const = default;
};

}  // namespace Kelvane::Utility
