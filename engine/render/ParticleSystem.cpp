/*
 * Runs a particle effect as a small state machine that keeps clocks and flags rather than
 * individual particles. Play, Pause, Stop and Clear go through ForEach, which hands either this
 * system or the systems found by VisitTree to the matching Self method. Update then moves the
 * playback time, ends the emission of a non-looping system and counts particlesLeft_ down until
 * BecomeStopped resets the playback. The countdown has meaning only while emitting_ is false.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/core/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {

// Every particle system on `transform`'s object and below, depth first.
template <class F>
void VisitTree(const Transform& transform, F& apply) {
    const GameObject& object = transform.GetGameObject();
    for (std::size_t i = 0; i < object.ComponentCount(); ++i)
        if (auto* system = dynamic_cast<ParticleSystem*>(&object.GetComponentAt(i))) apply(*system);
    for (std::size_t i = 0; i < transform.ChildCount(); ++i)
        VisitTree(transform.GetChild(i), apply);
}

}  // namespace

template <class F>
void ParticleSystem::ForEach(bool withChildren, F&& apply) {
    if (!withChildren) {
        apply(*this);
        return;
    }
    // The walk starts at this system's own object, so other particle systems on that same object
    // are reached too.
    VisitTree(GetTransform(), apply);
}

void ParticleSystem::Play(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& system) { system.PlaySelf(); });
}

void ParticleSystem::Pause(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& system) { system.PauseSelf(); });
}

void ParticleSystem::Stop(bool withChildren, StopBehavior behavior) {
    ForEach(withChildren, [behavior](ParticleSystem& system) { system.StopSelf(behavior); });
}

void ParticleSystem::Clear(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& system) { system.ClearSelf(); });
}

void ParticleSystem::PlaySelf() {
    // Tested per system, so a Play over a tree skips the inactive descendants and still starts the
    // active ones.
    if (!GetGameObject().ActiveInHierarchy()) return;
    switch (state_) {
        // Resuming leaves time_, emitting_ and particlesLeft_ alone: a system paused while its
        // last particles were dying goes on dying down and does not emit again.
        case State::Paused:
            state_ = State::Playing;
            return;
        case State::Playing:
            if (emitting_) return;
            // Stopped emitting but particles still alive: a new playback.
            break;
        case State::Stopped:
            break;
    }
    state_ = State::Playing;
    time_ = 0.0f;
    emitting_ = true;
    hasParticles_ = true;
    particlesLeft_ = 0.0f;
}

void ParticleSystem::PauseSelf() {
    if (state_ == State::Playing) state_ = State::Paused;
}

void ParticleSystem::StopSelf(StopBehavior behavior) {
    if (state_ == State::Stopped) return;
    StopEmitting();
    if (behavior == StopBehavior::StopEmittingAndClear) BecomeStopped();
}

void ParticleSystem::ClearSelf() {
    if (state_ == State::Stopped) return;
    hasParticles_ = false;
    particlesLeft_ = 0.0f;
    // While emitting, the playback goes on and the next Update that runs sets hasParticles_ again.
    if (!emitting_) BecomeStopped();
}

void ParticleSystem::StopEmitting() {
    // Without this return a second Stop would set the countdown back to a full lifetime.
    if (!emitting_) return;
    emitting_ = false;
    particlesLeft_ = main_.StartLifetime();
}

void ParticleSystem::BecomeStopped() {
    state_ = State::Stopped;
    emitting_ = false;
    hasParticles_ = false;
    particlesLeft_ = 0.0f;
    time_ = 0.0f;
}

void ParticleSystem::OnEnable() {
    if (main_.PlayOnAwake()) PlaySelf();
}

void ParticleSystem::OnDisable() { BecomeStopped(); }

void ParticleSystem::Update() {
    if (state_ != State::Playing) return;
    const float dt = (main_.UseUnscaledTime() ? Time::UnscaledDeltaTime() : Time::DeltaTime()) *
                     main_.SimulationSpeed();
    time_ += dt;
    if (emitting_) {
        hasParticles_ = true;
        if (main_.Loop() || time_ < main_.Duration()) return;
        // Emission ended part-way through this frame; its last particles
        // have already aged by the rest of it.
        emitting_ = false;
        // With duration 5, lifetime 2 and time_ now 5.25, 1.75 seconds are left. An overshoot
        // longer than the lifetime gives a negative value, and the test below stops the system in
        // this same Update.
        particlesLeft_ = main_.StartLifetime() - (time_ - main_.Duration());
    } else {
        particlesLeft_ -= dt;
    }
    if (!hasParticles_ || particlesLeft_ <= 0.0f) BecomeStopped();
}

}  // namespace engine
