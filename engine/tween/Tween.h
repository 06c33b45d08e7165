#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Ease.h"

namespace engine {

class Runtime;
class Transform;
class TweenManager;
class Sequence;

enum class LoopType { Restart, Yoyo };

// A handle to one running tween of a TweenManager. It is a plain value: it
// reads as inactive once its tween has finished or been killed (the record's
// slot may then serve another tween, which this handle never reaches).
// The setters return the handle so a tween is configured where it is made:
//
//     tweens.Scale(t, Vector3::one, 0.3f).SetEase(Ease::OutBack).SetUpdate(true);
//
// Settings take effect from the tween's next step, so set them right after
// making it, before a frame runs.
class Tween {
  public:
    Tween() = default;

    bool IsActive() const;
    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    // True runs on unscaled time (UI and services keep moving while the
    // game's time scale is 0); false, the default, on scaled game time.
    Tween& SetUpdate(bool unscaled);
    // `loops` < 0 loops forever; 0 and 1 both play once. Sequences play
    // once (this does nothing on them).
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // The object whose Kill / Complete reaches this tween. Transform tweens
    // have their transform already; once the target is destroyed the tween
    // dies quietly in its next step without touching anything.
    Tween& SetTarget(const Ref<Object>& target);
    Tween& OnComplete(Delegate<> call);
    template <class F>
    requires(!std::is_same_v<std::decay_t<F>, Delegate<>>) Tween& OnComplete(F&& call) {
        return OnComplete(Delegate<>::Lambda(nullptr, std::forward<F>(call)));
    }
    // Stops the tween. With `complete` the target is first moved to the end
    // value and the completion runs (once); without, it stays where it is and
    // the completion never runs.
    void Kill(bool complete = false);
    void Complete() { Kill(true); }

    // Seconds of one loop, without the delay.
    float Duration() const;

  protected:
    friend class TweenManager;
    friend class Sequence;
    Tween(TweenManager* manager, int32_t slot, uint32_t generation)
        : manager_(manager), slot_(slot), generation_(generation) {}

    TweenManager* manager_ = nullptr;
    int32_t slot_ = -1;
    uint32_t generation_ = 0;
};

// Tweens played one after another on one timeline. A tween put in a sequence
// is driven by it alone: its own delay counts as part of its span (so set its
// delay and loops before adding it; an endless one plays one round), the
// sequence's time (scaled or unscaled) is the one that counts, and Kill and
// Complete by target pass it by (they reach the sequence's own target). Only
// tweens that have not run yet can be added.
class Sequence : public Tween {
  public:
    Sequence() = default;

    // Adds `tween` at the end of the timeline.
    Sequence& Append(Tween tween);
    // Adds `tween` at the start of the latest appended one, to run beside it.
    Sequence& Join(Tween tween);
    // Adds `tween` at `seconds` from the sequence's start.
    Sequence& Insert(float seconds, Tween tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(Delegate<> call);
    template <class F>
    requires(!std::is_same_v<std::decay_t<F>, Delegate<>>) Sequence& AppendCallback(F&& call) {
        return AppendCallback(Delegate<>::Lambda(nullptr, std::forward<F>(call)));
    }

  private:
    friend class TweenManager;
    using Tween::Tween;
};

// The running tweens of one runtime (Runtime::Service), advanced in the
// frame's Tweens phase, after LateUpdate. A tween made before that phase
// takes its first step in the same frame; one made inside it (from another
// tween's completion) in the next frame. A tween reads its start value at
// its first step after the delay, so a value set after making it still
// counts.
//
// Records are pooled: once started, tweens allocate nothing per frame, and a
// finished tween's record (with its buffers) serves the next one.
class TweenManager {
  public:
    explicit TweenManager(Runtime& runtime);
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    static TweenManager& Current();

    // Local scale, local position, and local Euler angles of `transform`.
    // Rotate turns through the whole difference of the angles, past 360
    // degrees when the values ask for it.
    Tween Scale(Transform& transform, const Vector3& to, float duration);
    Tween Move(Transform& transform, const Vector3& to, float duration);
    Tween Rotate(Transform& transform, const Vector3& eulerTo, float duration);
    // Any float through a getter and a setter (an alpha, a fill amount).
    // Give the owner of the value as `target` so that its destruction ends
    // the tween before the setter could reach it.
    Tween Float(std::function<float()> getter, std::function<void(float)> setter, float to,
                float duration, const Ref<Object>& target = {});
    // Swings the value out by `punch` and back to where it started, `vibrato`
    // times over the duration, fading out; `elasticity` (0..1) is how far it
    // swings past the start on the way back.
    Tween PunchScale(Transform& transform, const Vector3& punch, float duration, int vibrato = 10,
                     float elasticity = 1.0f);
    Tween PunchPosition(Transform& transform, const Vector3& punch, float duration,
                        int vibrato = 10, float elasticity = 1.0f);
    // Jumps the local position around its start, about `vibrato` times a
    // second, each jump turned from the last by 180 degrees give or take up
    // to `randomness` degrees, drawn from the runtime's random source. Ends
    // back at the start.
    Tween ShakePosition(Transform& transform, float duration, const Vector3& strength,
                        int vibrato = 10, float randomness = 90.0f, bool fadeOut = true);
    // Only calls back, `delay` seconds from now.
    Tween DelayedCall(float delay, Delegate<> call, bool unscaled = false);
    template <class F>
    requires(!std::is_same_v<std::decay_t<F>, Delegate<>>) Tween
        DelayedCall(float delay, F&& call, bool unscaled = false) {
        return DelayedCall(delay, Delegate<>::Lambda(nullptr, std::forward<F>(call)), unscaled);
    }
    Sequence NewSequence();

    // Kills the tweens whose target is `target`; see Tween::Kill. Returns how
    // many there were.
    int Kill(const Object& target, bool complete = false);
    int Complete(const Object& target) { return Kill(target, true); }
    void KillAll();
    bool IsTweening(const Object& target) const;
    // Tweens running on their own (sequences count once).
    int ActiveCount() const;

  private:
    friend class Tween;
    friend class Sequence;

    enum class Kind : uint8_t { Vector, Float, Punch, Shake, Empty, Sequence };
    enum class Property : uint8_t { None, LocalPosition, LocalScale, LocalEuler };

    struct Child {
        int32_t slot;
        float at;
        float time;
        bool done;
    };

    struct Record {
        uint32_t generation = 0;
        bool inUse = false;
        bool killed = false;
        bool started = false;
        bool unscaled = false;
        bool fadeOut = true;
        bool hasTarget = false;
        bool nested = false;
        Kind kind = Kind::Empty;
        Property property = Property::None;
        Ease ease = Ease::Linear;
        LoopType loopType = LoopType::Restart;
        int loops = 1;
        int vibrato = 10;
        float duration = 0.0f;
        float delay = 0.0f;
        float elapsed = 0.0f;
        float elasticity = 1.0f;
        float randomness = 90.0f;
        // Sequence: where the latest appended tween starts, for Join.
        float joinAt = 0.0f;
        Vector3 from;
        Vector3 to;
        Ref<Transform> transform;
        Ref<Object> target;
        std::function<float()> getter;
        std::function<void(float)> setter;
        Delegate<> onComplete;
        // Shake: the jump being made, from `shakeFrom` to `shakeTo`.
        int shakeStep = 0;
        float shakeAngle = 0.0f;
        Vector3 shakeFrom;
        Vector3 shakeTo;
        std::vector<Child> children;
    };

    Record* Find(int32_t slot, uint32_t generation);
    const Record* Find(int32_t slot, uint32_t generation) const;
    Tween Make(Kind kind, float duration);
    Tween MakeTransform(Kind kind, Property property, Transform& transform, float duration);
    Tween Punch(Property property, Transform& transform, const Vector3& punch, float duration,
                int vibrato, float elasticity);
    void AddChild(int32_t sequence, uint32_t generation, Tween child, float at);
    float TotalTime(const Record& r) const;
    float SequenceLength(const Record& r) const;

    void RunPass();
    // Moves the tween in `slot` on by `dt` seconds; true once it has ended.
    bool Advance(int32_t slot, float dt);
    void Begin(Record& r);
    void Apply(int32_t slot, float time);
    bool TargetGone(const Record& r) const;
    Vector3 Read(const Record& r) const;
    void Write(Record& r, const Vector3& value);
    Vector3 ShakeOffset(Record& r, float progress);
    // Ends the tween in `slot`: to the end (calling back) when `complete`.
    void Finish(int32_t slot, bool complete);
    void Release(int32_t slot);
    void Compact();

    Runtime* runtime_;
    int hook_ = 0;
    // A deque, so a record stays put while a callback makes new tweens.
    std::deque<Record> records_;
    std::vector<int32_t> free_;
    // Top-level tweens in the order they were made.
    std::vector<int32_t> active_;
    int depth_ = 0;
};

}  // namespace engine
