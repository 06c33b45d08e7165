#pragma once

#include "engine/math/Color.h"
#include "engine/scene/Behaviour.h"

namespace engine {

// A particle effect as state: whether it plays and emits, how far its
// playback has come, and the settings the game reads and writes (its main
// module). Particles themselves are the desktop backend's business; here
// "particles alive" means the last emitted ones have not reached their
// lifetime yet.
//
// Life of one playback: Play starts emitting at playback time 0 (a paused
// system resumes instead). A looping system emits until stopped; a
// non-looping one stops emitting after `duration`. Once emission has stopped
// the system keeps playing until its last particles die, `startLifetime`
// seconds later, and is then stopped. Clear kills the particles alive; a
// system that is not emitting is stopped by it at once. Time runs in the
// frame's Update on scaled time (unscaled with `useUnscaledTime`), times
// `simulationSpeed`.
//
// With `playOnAwake` (the default) a system plays each time its object
// becomes active, which is how pooled effects start; an object that goes
// inactive stops and clears its system. The operations taking
// `withChildren` apply to the particle systems of every descendant too.
class ParticleSystem final : public Behaviour {
  public:
    enum class StopBehavior { StopEmittingAndClear, StopEmitting };

    // The main settings; defaults as a new effect has them.
    class MainModule {
      public:
        float Duration() const { return duration_; }
        void SetDuration(float seconds) { duration_ = seconds; }
        bool Loop() const { return loop_; }
        void SetLoop(bool loop) { loop_ = loop; }
        float StartLifetime() const { return startLifetime_; }
        void SetStartLifetime(float seconds) { startLifetime_ = seconds; }
        const Color& StartColor() const { return startColor_; }
        void SetStartColor(const Color& color) { startColor_ = color; }
        float SimulationSpeed() const { return simulationSpeed_; }
        void SetSimulationSpeed(float speed) { simulationSpeed_ = speed; }
        bool UseUnscaledTime() const { return useUnscaledTime_; }
        void SetUseUnscaledTime(bool unscaled) { useUnscaledTime_ = unscaled; }
        bool PlayOnAwake() const { return playOnAwake_; }
        void SetPlayOnAwake(bool play) { playOnAwake_ = play; }

      private:
        float duration_ = 5.0f;
        bool loop_ = true;
        float startLifetime_ = 5.0f;
        Color startColor_ = Color::white;
        float simulationSpeed_ = 1.0f;
        bool useUnscaledTime_ = false;
        bool playOnAwake_ = true;
    };

    ParticleSystem() = default;

    MainModule& Main() { return main_; }
    const MainModule& Main() const { return main_; }

    // Ignored while the object is inactive in hierarchy.
    void Play(bool withChildren = true);
    void Pause(bool withChildren = true);
    void Stop(bool withChildren = true, StopBehavior behavior = StopBehavior::StopEmitting);
    void Clear(bool withChildren = true);

    bool IsPlaying() const { return state_ == State::Playing; }
    bool IsPaused() const { return state_ == State::Paused; }
    bool IsStopped() const { return state_ == State::Stopped; }
    bool IsEmitting() const { return state_ != State::Stopped && emitting_; }
    // Emitting, or particles still alive.
    bool IsAlive() const { return state_ != State::Stopped && (emitting_ || hasParticles_); }
    // Seconds since the playback started (0 when stopped).
    float PlaybackTime() const { return time_; }

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    enum class State { Stopped, Playing, Paused };

    template <class F>
    void ForEach(bool withChildren, F&& apply);
    void PlaySelf();
    void PauseSelf();
    void StopSelf(StopBehavior behavior);
    void ClearSelf();
    void StopEmitting();
    void BecomeStopped();

    MainModule main_;
    State state_ = State::Stopped;
    bool emitting_ = false;
    bool hasParticles_ = false;
    float time_ = 0.0f;
    // Seconds until the last emitted particles die, once emission stopped.
    float particlesLeft_ = 0.0f;
};

}  // namespace engine
