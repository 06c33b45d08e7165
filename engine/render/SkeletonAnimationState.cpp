/*
 * Keeps the registered animations of a skeleton and the playback position of each track.
 * SetAnimation copies an animation's name and length into the track's entry, Update advances that
 * entry, and GetCurrent shows it while the track is playing. An animation must be registered
 * before it is set, and registering a new length later does not alter an entry already set.
 */
#include "engine/render/SkeletonAnimationState.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

void SkeletonAnimationState::RegisterAnimation(std::string name, float duration) {
    // With 0.0f as the first argument, a NaN length also becomes 0.
    duration = std::max(0.0f, duration);
    for (Animation& a : animations_)
        if (a.name == name) {
            a.duration = duration;
            return;
        }
    animations_.push_back(Animation{std::move(name), duration});
}

const SkeletonAnimationState::Animation* SkeletonAnimationState::Find(std::string_view name) const {
    for (const Animation& a : animations_)
        if (a.name == name) return &a;
    return nullptr;
}

bool SkeletonAnimationState::HasAnimation(std::string_view name) const {
    return Find(name) != nullptr;
}

float SkeletonAnimationState::AnimationDuration(std::string_view name) const {
    const Animation* a = Find(name);
    return a != nullptr ? a->duration : 0.0f;
}

const SkeletonAnimationState::TrackEntry* SkeletonAnimationState::SetAnimation(
    int track, std::string_view name, bool loop) {
    const Animation* a = Find(name);
    if (track < 0 || a == nullptr) return nullptr;
    // Growing the vector can move the tracks, so TrackEntry pointers handed out earlier may no
    // longer be valid.
    if (static_cast<std::size_t>(track) >= tracks_.size())
        tracks_.resize(static_cast<std::size_t>(track) + 1);
    Track& t = tracks_[static_cast<std::size_t>(track)];
    t.entry.name = a->name;
    t.entry.duration = a->duration;
    t.entry.loop = loop;
    t.entry.time = 0.0f;
    t.playing = true;
    return &t.entry;
}

void SkeletonAnimationState::ClearTrack(int track) {
    if (track < 0 || static_cast<std::size_t>(track) >= tracks_.size()) return;
    tracks_[static_cast<std::size_t>(track)].playing = false;
}

void SkeletonAnimationState::ClearTracks() {
    for (Track& t : tracks_) t.playing = false;
}

const SkeletonAnimationState::TrackEntry* SkeletonAnimationState::GetCurrent(int track) const {
    if (track < 0 || static_cast<std::size_t>(track) >= tracks_.size()) return nullptr;
    const Track& t = tracks_[static_cast<std::size_t>(track)];
    return t.playing ? &t.entry : nullptr;
}

void SkeletonAnimationState::Update(float dt) {
    // Written as a negation so that NaN is turned away along with zero and negative steps.
    if (!(dt > 0.0f)) return;
    for (Track& t : tracks_) {
        if (!t.playing) continue;
        TrackEntry& e = t.entry;
        e.time += dt;
        // A loop of length 2 at 1.75 moved on by 0.5 wraps to 0.25, keeping the overshoot. A
        // looping entry of length 0 skips fmod, which would give NaN.
        if (e.loop && e.duration > 0.0f)
            e.time = std::fmod(e.time, e.duration);
        else if (!e.loop)
            e.time = std::min(e.time, e.duration);
    }
}

}  // namespace engine
