/*
 * Normalises an hours, minutes and seconds triple and converts it to a time span, single-number
 * totals or text. The constructor and Redistribute share one carry step, while the conversions
 * read the fields as they stand and carry nothing themselves. Integer sums and products go through
 * wrapping helpers, so extreme field values give wrapped results, not undefined signed overflow.
 */
#include "framework/time/KV_TimeDuration.h"

#include "engine/text/Culture.h"
#include "engine/text/NumberFormat.h"

namespace Kelvane::Utility {

namespace {

// Authored values may be anything; int arithmetic wraps as the game's
// original 32-bit arithmetic did instead of overflowing.
int32_t WrapAdd(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
int32_t WrapMul(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}

// The order matters: minutes must take in the seconds' carry before they are divided, and each
// remainder is taken only after its quotient was used. 1h 59m 60s becomes 60 minutes, then 2h 0m
// 0s.
void Carry(int32_t& hours, int32_t& minutes, int32_t& seconds) {
    minutes = WrapAdd(minutes, seconds / 60);
    hours = WrapAdd(hours, minutes / 60);
    minutes = minutes % 60;
    seconds = seconds % 60;
}

}  // namespace

KV_TimeDuration::KV_TimeDuration(int32_t hours_, int32_t minutes_, int32_t seconds_)
    : hours(hours_), minutes(minutes_), seconds(seconds_) {
    Carry(hours, minutes, seconds);
}

void KV_TimeDuration::Redistribute() { Carry(hours, minutes, seconds); }

engine::TimeSpan KV_TimeDuration::TimeSpan() const {
    return engine::TimeSpan(hours, minutes, seconds);
}

int32_t KV_TimeDuration::TotalSeconds() const {
    return WrapAdd(WrapAdd(seconds, WrapMul(60, minutes)), WrapMul(3600, hours));
}

// The hours are multiplied as integers, so that product can wrap before it becomes a float.
float KV_TimeDuration::TotalMinutes() const {
    return static_cast<float>(seconds) * oneOn60 + static_cast<float>(minutes) +
           static_cast<float>(WrapMul(60, hours));
}

float KV_TimeDuration::TotalHours() const {
    return static_cast<float>(minutes) * oneOn60 + static_cast<float>(seconds) * oneOn3600 +
           static_cast<float>(hours);
}

std::string KV_TimeDuration::ToString() const {
    const engine::Culture& culture = engine::CurrentCulture();
    std::string text;
    if (hours > 0) {
        engine::AppendNumber(text, hours, {}, culture);
        text += "h ";
    }
    // Testing hours too keeps a zero in the middle: 1h 0m 5s gives "1h 0m 5s".
    if (hours > 0 || minutes > 0) {
        engine::AppendNumber(text, minutes, {}, culture);
        text += "m ";
    }
    engine::AppendNumber(text, seconds, {}, culture);
    text += "s";
    return text;
}

}  // namespace Kelvane::Utility
