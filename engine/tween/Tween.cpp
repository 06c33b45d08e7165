/*
 * Runs tweens from pooled records that handles address by slot and generation. A per-frame hook
 * calls RunPass, which steps the tweens in active_ through Advance and Apply; a sequence takes its
 * children out of active_ and steps them from its own clock. Ending a tween only marks it killed.
 * Its slot is released by Compact once depth_ is back to zero, so callbacks may make or kill
 * tweens while a pass is running.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Runtime.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

// Serves both as the total time of an endless tween and as the step with which Finish jumps to the
// end.
constexpr float kForever = std::numeric_limits<float>::infinity();

// Out along the punch first, back past the start by `elasticity` of the
// swing, dying away to exactly zero at the end.
float PunchCurve(float t, int vibrato, float elasticity) {
    // `vibrato` counts half swings: with 2, the first half of `t` goes out along the punch and the
    // second half goes back.
    const float swing = std::sin(t * static_cast<float>(vibrato) * Mathf::PI);
    return (1.0f - t) * (swing < 0.0f ? swing * elasticity : swing);
}

// Calls a completion from a copy: the call may make tweens or kill this one,
// and the record's own delegate is cleared when its slot is released.
void Fire(const Delegate<>& call) {
    if (!call) return;
    Delegate<> copy = call;
    copy();
}

}  // namespace

// Tween handle -------------------------------------------------------------

bool Tween::IsActive() const {
    // A killed record can still be found until it is released, so the flag is tested as well as
    // the handle.
    if (manager_ == nullptr) return false;
    const auto* r = manager_->Find(slot_, generation_);
    return r != nullptr && !r->killed;
}

// As in the other setters, a handle whose record has been released finds nothing and the call does
// nothing.
Tween& Tween::SetEase(Ease ease) {
    if (auto* r = manager_ ? manager_->Find(slot_, generation_) : nullptr) r->ease = ease;
    return *this;
}

// The delay is used up before the tween starts, so a change after that is ignored.
Tween& Tween::SetDelay(float seconds) {
    if (auto* r = manager_ ? manager_->Find(slot_, generation_) : nullptr)
        if (!r->started) r->delay = std::max(0.0f, seconds);
    return *this;
}

Tween& Tween::SetUpdate(bool unscaled) {
    if (auto* r = manager_ ? manager_->Find(slot_, generation_) : nullptr) r->unscaled = unscaled;
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    auto* r = manager_ ? manager_->Find(slot_, generation_) : nullptr;
    if (r != nullptr && r->kind != TweenManager::Kind::Sequence) {
        // A negative count means endless and is stored as -1; zero becomes one round.
        r->loops = loops < 0 ? -1 : std::max(1, loops);
        r->loopType = type;
    }
    return *this;
}

Tween& Tween::SetTarget(const Ref<Object>& target) {
    if (auto* r = manager_ ? manager_->Find(slot_, generation_) : nullptr) {
        r->target = target;
        // Remembers that a target was given. TargetGone needs this to tell a tween without a
        // target from one whose target has since disappeared.
        r->hasTarget = static_cast<bool>(target);
    }
    return *this;
}

Tween& Tween::OnComplete(Delegate<> call) {
    if (auto* r = manager_ ? manager_->Find(slot_, generation_) : nullptr)
        r->onComplete = std::move(call);
    return *this;
}

void Tween::Kill(bool complete) {
    // Finish takes a bare slot, so the generation has to be checked here; otherwise an old handle
    // could end the tween that now uses the slot.
    if (manager_ != nullptr && manager_->Find(slot_, generation_) != nullptr)
        manager_->Finish(slot_, complete);
}

// The length of one round for a plain tween, without delay or loops; for a sequence, the end of
// its timeline so far.
float Tween::Duration() const {
    const auto* r = manager_ ? manager_->Find(slot_, generation_) : nullptr;
    return r != nullptr ? r->duration : 0.0f;
}

// Sequence handle -----------------------------------------------------------

Sequence& Sequence::Append(Tween tween) {
    if (auto* r = manager_ ? manager_->Find(slot_, generation_) : nullptr) {
        const float at = r->duration;
        r->joinAt = at;
        manager_->AddChild(slot_, generation_, tween, at);
    }
    return *this;
}

Sequence& Sequence::Join(Tween tween) {
    if (auto* r = manager_ ? manager_->Find(slot_, generation_) : nullptr)
        manager_->AddChild(slot_, generation_, tween, r->joinAt);
    return *this;
}

Sequence& Sequence::Insert(float seconds, Tween tween) {
    if (manager_ != nullptr) manager_->AddChild(slot_, generation_, tween, std::max(0.0f, seconds));
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    // Only the end moves, not joinAt: the next Append starts after the gap, while a Join still
    // lines up with the last appended tween.
    if (auto* r = manager_ ? manager_->Find(slot_, generation_) : nullptr)
        if (!r->started) r->duration += std::max(0.0f, seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(Delegate<> call) {
    if (manager_ == nullptr || manager_->Find(slot_, generation_) == nullptr) return *this;
    // The callback is the completion of a zero-length child, so it fires when the sequence's clock
    // reaches that point. Make can add a record, so no record pointer is held across it.
    Tween step = manager_->Make(TweenManager::Kind::Empty, 0.0f);
    step.OnComplete(std::move(call));
    return Append(step);
}

// Manager --------------------------------------------------------------------

TweenManager::TweenManager(Runtime& runtime) : runtime_(&runtime) {
    // The hook captures `this`, so the destructor has to remove it.
    hook_ = runtime_->AddPhaseHook(FramePhase::Tweens, [this] { RunPass(); });
}

TweenManager::~TweenManager() { runtime_->RemovePhaseHook(hook_); }

TweenManager& TweenManager::Current() { return Runtime::Current().Service<TweenManager>(); }

// The generation goes up with each release, so a handle to an earlier tween in the same slot gets
// null.
TweenManager::Record* TweenManager::Find(int32_t slot, uint32_t generation) {
    if (slot < 0 || static_cast<std::size_t>(slot) >= records_.size()) return nullptr;
    Record& r = records_[static_cast<std::size_t>(slot)];
    return (r.inUse && r.generation == generation) ? &r : nullptr;
}

const TweenManager::Record* TweenManager::Find(int32_t slot, uint32_t generation) const {
    return const_cast<TweenManager*>(this)->Find(slot, generation);
}

Tween TweenManager::Make(Kind kind, float duration) {
    int32_t slot;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        slot = static_cast<int32_t>(records_.size());
        records_.emplace_back();
        // Releasing a record must not allocate: room for every slot up front.
        free_.reserve(records_.size());
    }
    Record& r = records_[static_cast<std::size_t>(slot)];
    const uint32_t generation = r.generation;
    // The child list is carried over the reset to reuse its storage; Release has already emptied
    // it. The generation must survive too, or old handles would match again.
    std::vector<Child> children = std::move(r.children);
    r = Record{};
    r.generation = generation;
    r.children = std::move(children);
    r.inUse = true;
    r.kind = kind;
    r.duration = std::max(0.0f, duration);
    // Each tween starts out in active_ and so runs by itself from the next pass, unless AddChild
    // takes it out.
    active_.push_back(slot);
    return Tween(this, slot, generation);
}

Tween TweenManager::MakeTransform(Kind kind, Property property, Transform& transform,
                                  float duration) {
    Tween tween = Make(kind, duration);
    Record& r = records_[static_cast<std::size_t>(tween.slot_)];
    r.property = property;
    r.transform = Ref<Transform>(transform);
    // The transform is also the target, so the tween ends when the transform goes and can be found
    // by it in Kill and IsTweening.
    r.target = Ref<Object>(&transform);
    r.hasTarget = true;
    return tween;
}

Tween TweenManager::Scale(Transform& transform, const Vector3& to, float duration) {
    Tween t = MakeTransform(Kind::Vector, Property::LocalScale, transform, duration);
    records_[static_cast<std::size_t>(t.slot_)].to = to;
    return t;
}

Tween TweenManager::Move(Transform& transform, const Vector3& to, float duration) {
    Tween t = MakeTransform(Kind::Vector, Property::LocalPosition, transform, duration);
    records_[static_cast<std::size_t>(t.slot_)].to = to;
    return t;
}

// Angles are blended as plain numbers per axis: from 350 to 10 the turn goes back through 180, not
// 20 degrees ahead.
Tween TweenManager::Rotate(Transform& transform, const Vector3& eulerTo, float duration) {
    Tween t = MakeTransform(Kind::Vector, Property::LocalEuler, transform, duration);
    records_[static_cast<std::size_t>(t.slot_)].to = eulerTo;
    return t;
}

// Only x of `from` and `to` is used. An empty `target` ties the tween to no object, so it runs
// until it completes or is killed.
Tween TweenManager::Float(std::function<float()> getter, std::function<void(float)> setter,
                          float to, float duration, const Ref<Object>& target) {
    Tween t = Make(Kind::Float, duration);
    Record& r = records_[static_cast<std::size_t>(t.slot_)];
    r.getter = std::move(getter);
    r.setter = std::move(setter);
    r.to = Vector3(to, 0.0f, 0.0f);
    r.target = target;
    r.hasTarget = static_cast<bool>(target);
    return t;
}

Tween TweenManager::PunchScale(Transform& transform, const Vector3& punch, float duration,
                               int vibrato, float elasticity) {
    return Punch(Property::LocalScale, transform, punch, duration, vibrato, elasticity);
}

Tween TweenManager::PunchPosition(Transform& transform, const Vector3& punch, float duration,
                                  int vibrato, float elasticity) {
    return Punch(Property::LocalPosition, transform, punch, duration, vibrato, elasticity);
}

Tween TweenManager::Punch(Property property, Transform& transform, const Vector3& punch,
                          float duration, int vibrato, float elasticity) {
    Tween t = MakeTransform(Kind::Punch, property, transform, duration);
    Record& r = records_[static_cast<std::size_t>(t.slot_)];
    // For a punch `to` holds the offset from the start value, not a destination.
    r.to = punch;
    r.vibrato = std::max(1, vibrato);
    r.elasticity = Mathf::Clamp01(elasticity);
    return t;
}

Tween TweenManager::ShakePosition(Transform& transform, float duration, const Vector3& strength,
                                  int vibrato, float randomness, bool fadeOut) {
    Tween t = MakeTransform(Kind::Shake, Property::LocalPosition, transform, duration);
    Record& r = records_[static_cast<std::size_t>(t.slot_)];
    // For a shake `to` holds the strength per axis, and `randomness` is an angle in degrees.
    r.to = strength;
    r.vibrato = std::max(1, vibrato);
    r.randomness = Mathf::Clamp(randomness, 0.0f, 180.0f);
    r.fadeOut = fadeOut;
    return t;
}

Tween TweenManager::DelayedCall(float delay, Delegate<> call, bool unscaled) {
    // With no length of its own the tween completes on the first step after the delay has run out;
    // with no delay that is the next pass.
    Tween t = Make(Kind::Empty, 0.0f);
    t.SetDelay(delay).SetUpdate(unscaled).OnComplete(std::move(call));
    return t;
}

// The sequence is active at once and takes children only until its first step, so fill it before
// the next pass; left empty, it completes there.
Sequence TweenManager::NewSequence() {
    Tween t = Make(Kind::Sequence, 0.0f);
    return Sequence(this, t.slot_, t.generation_);
}

void TweenManager::AddChild(int32_t sequence, uint32_t generation, Tween child, float at) {
    Record* seq = Find(sequence, generation);
    Record* c = child.manager_ == this ? Find(child.slot_, child.generation_) : nullptr;
    // A tween joins one sequence, before it has run, and never itself.
    if (seq == nullptr || c == nullptr || seq->killed || c->killed || seq->started || c->started ||
        c->nested || child.slot_ == sequence)
        return;
    c->nested = true;
    // The timeline has an end: an endless tween plays one round in it.
    if (c->loops < 0) c->loops = 1;
    // From here the sequence steps the child; left in active_ it would advance twice per frame.
    std::erase(active_, child.slot_);
    const Child entry{child.slot_, at, 0.0f, false};
    // Inserting after entries with an equal time keeps children in the order they were added, and
    // Apply relies on the list being sorted by start time.
    auto pos = std::upper_bound(seq->children.begin(), seq->children.end(), at,
                                [](float v, const Child& e) { return v < e.at; });
    seq->children.insert(pos, entry);
    // Delay and loops are read once here, so set them before adding the child. At 1 s, with a 0.5
    // s delay and two rounds of 2 s, the end is 5.5 s.
    seq->duration = std::max(seq->duration, at + c->delay + TotalTime(*c));
}

// Leaves out the delay, which Advance uses up before the clock starts.
float TweenManager::TotalTime(const Record& r) const {
    if (r.loops < 0) return kForever;
    return r.duration * static_cast<float>(std::max(1, r.loops));
}

bool TweenManager::TargetGone(const Record& r) const { return r.hasTarget && !r.target; }

Vector3 TweenManager::Read(const Record& r) const {
    const Transform* t = r.transform.Get();
    // SetTarget can tie the tween to another object, so the transform may be gone while the target
    // still lives; Read then gives zero and Write does nothing.
    if (t == nullptr) return {};
    switch (r.property) {
        case Property::LocalPosition:
            return t->LocalPosition();
        case Property::LocalScale:
            return t->LocalScale();
        case Property::LocalEuler:
            return t->LocalEulerAngles();
        case Property::None:
            break;
    }
    return {};
}

void TweenManager::Write(Record& r, const Vector3& value) {
    Transform* t = r.transform.Get();
    if (t == nullptr) return;
    switch (r.property) {
        case Property::LocalPosition:
            t->SetLocalPosition(value);
            break;
        case Property::LocalScale:
            t->SetLocalScale(value);
            break;
        case Property::LocalEuler:
            t->SetLocalEulerAngles(value);
            break;
        case Property::None:
            break;
    }
}

// The start value is read on the first step, not on creation, so a delayed or appended tween
// continues from where the property is by then.
void TweenManager::Begin(Record& r) {
    r.started = true;
    if (r.kind == Kind::Float) {
        r.from = Vector3(r.getter ? r.getter() : 0.0f, 0.0f, 0.0f);
        return;
    }
    r.from = Read(r);
    if (r.kind == Kind::Shake) {
        r.shakeStep = 0;
        r.shakeAngle = Random::Shared().Range(0.0f, 360.0f);
        r.shakeFrom = Vector3();
        r.shakeTo = Vector3();
        // A negative progress draws the end of the first jump; the shake starts from a zero
        // offset.
        r.shakeTo = ShakeOffset(r, -1.0f);
    }
}

// With `progress` < 0, draws the next jump's end point (the jump after
// `shakeStep`); otherwise the offset at `progress` of the whole shake.
Vector3 TweenManager::ShakeOffset(Record& r, float progress) {
    // `vibrato` is jumps per second: 10 over 0.5 s gives 5 jumps. There are at least two, so that
    // one can leave the start and the last can return.
    const int steps = std::max(2, static_cast<int>(std::lround(static_cast<float>(r.vibrato) *
                                                               std::max(r.duration, 0.1f))));
    auto point = [&](int index) {
        // The last point is zero, which brings the shake back to its start value.
        if (index >= steps) return Vector3();
        Random& random = Random::Shared();
        // Each jump turns about half a circle, so it heads across to the other side; `randomness`
        // widens the spread around that.
        r.shakeAngle += 180.0f + random.Range(-r.randomness, r.randomness);
        // With 5 jumps the first point keeps 0.8 of the strength, the second 0.6.
        const float fade =
            r.fadeOut ? 1.0f - static_cast<float>(index) / static_cast<float>(steps) : 1.0f;
        const float radians = r.shakeAngle * Mathf::Deg2Rad;
        return Vector3(std::cos(radians) * r.to.x, std::sin(radians) * r.to.y,
                       random.Range(-1.0f, 1.0f) * r.to.z) *
               fade;
    };
    if (progress < 0.0f) return point(r.shakeStep + 1);
    const float position = progress * static_cast<float>(steps);
    const int step = std::min(steps, static_cast<int>(position));
    if (step < r.shakeStep) {  // a new loop: shake again from the start
        r.shakeStep = 0;
        r.shakeFrom = Vector3();
        r.shakeTo = point(1);
    }
    // A long frame can pass several jumps. Each is still drawn, so the angle and the end points
    // follow on from one another.
    while (r.shakeStep < step) {
        ++r.shakeStep;
        r.shakeFrom = r.shakeTo;
        r.shakeTo = point(r.shakeStep + 1);
    }
    return Vector3::LerpUnclamped(r.shakeFrom, r.shakeTo,
                                  position - static_cast<float>(r.shakeStep));
}

// `time` is the position since the start, after any delay. Callbacks run inside the sequence loop
// and may add records, so the loop goes back to records_ by slot instead of using `r`.
void TweenManager::Apply(int32_t slot, float time) {
    Record& r = records_[static_cast<std::size_t>(slot)];
    if (r.kind == Kind::Sequence) {
        for (std::size_t i = 0; i < records_[static_cast<std::size_t>(slot)].children.size(); ++i) {
            const Child c = records_[static_cast<std::size_t>(slot)].children[i];
            if (c.done) continue;
            // Children are sorted by start time, so none of the later ones is due either.
            if (time < c.at) break;
            const float local = time - c.at;
            records_[static_cast<std::size_t>(slot)].children[i].time = local;
            // A child is stepped by the difference from its last local time. On the first visit
            // this is all the time since its start, so a child reached in mid-frame loses nothing.
            const bool done = Advance(c.slot, local - c.time);
            if (records_[static_cast<std::size_t>(slot)].killed) return;
            if (!done) continue;
            records_[static_cast<std::size_t>(slot)].children[i].done = true;
            Record& child = records_[static_cast<std::size_t>(c.slot)];
            // A child that was killed, or whose target has gone, counts as done but gets no
            // completion call.
            if (child.killed) continue;
            // Marked before the call, so a callback that kills this child finds it already ended
            // and completion cannot fire twice.
            child.killed = true;
            Fire(child.onComplete);
            if (records_[static_cast<std::size_t>(slot)].killed) return;
        }
        return;
    }
    if (r.kind == Kind::Empty) return;

    // A zero-length tween goes straight to its end value.
    float fraction = 1.0f;
    if (r.duration > 0.0f) {
        const float total = TotalTime(r);
        int loop = static_cast<int>(std::floor(time / r.duration));
        float local = time - static_cast<float>(loop) * r.duration;
        // At the very end the floor above would already give the next round at 0, so the last
        // round is held at its full length. With three rounds of 2 s, time 6 gives round 2 and
        // fraction 1.
        if (time >= total) {
            loop = std::max(1, r.loops) - 1;
            local = r.duration;
        }
        fraction = Mathf::Clamp01(local / r.duration);
        // Odd rounds run backwards: with 2 s rounds, time 3.5 is round 1 at 0.75, played as 0.25.
        // An even number of rounds therefore ends at the start value.
        if (r.loopType == LoopType::Yoyo && (loop % 2) == 1) fraction = 1.0f - fraction;
    }
    const float eased = Evaluate(r.ease, fraction);
    switch (r.kind) {
        case Kind::Vector:
            // The blend is unclamped so that eases which leave 0..1 can carry the value past its
            // ends.
            Write(r, Vector3::LerpUnclamped(r.from, r.to, eased));
            break;
        case Kind::Float:
            if (r.setter) r.setter(Mathf::LerpUnclamped(r.from.x, r.to.x, eased));
            break;
        case Kind::Punch:
            Write(r, r.from + r.to * PunchCurve(eased, r.vibrato, r.elasticity));
            break;
        case Kind::Shake:
            Write(r, r.from + ShakeOffset(r, eased));
            break;
        case Kind::Empty:
        case Kind::Sequence:
            break;
    }
}

// Steps one tween and returns true once it has finished or been killed. It does not fire the
// completion itself: the caller checks `killed`, sets it and then fires.
bool TweenManager::Advance(int32_t slot, float dt) {
    {
        Record& r = records_[static_cast<std::size_t>(slot)];
        if (r.killed) return true;
        if (TargetGone(r)) {
            r.killed = true;
            return true;
        }
        if (r.delay > 0.0f) {
            r.delay -= dt;
            if (r.delay > 0.0f) return false;
            // Time left over after the delay counts towards the tween: a 0.1 s delay and a 0.25 s
            // step start it at 0.15 s.
            dt = -r.delay;
            r.delay = 0.0f;
        }
        if (!r.started) Begin(r);
        // Capping at the total makes the last step land exactly on the end, and lets Finish pass
        // an infinite step.
        r.elapsed = std::min(r.elapsed + dt, TotalTime(r));
        // An endless tween keeps its clock within two rounds (the yoyo's
        // period), so its precision never wears away.
        if (r.loops < 0 && r.duration > 0.0f) r.elapsed = std::fmod(r.elapsed, 2.0f * r.duration);
        Apply(slot, r.elapsed);
    }
    // Apply may have run callbacks that made tweens or killed this one.
    const Record& r = records_[static_cast<std::size_t>(slot)];
    return r.killed || r.elapsed >= TotalTime(r);
}

void TweenManager::Finish(int32_t slot, bool complete) {
    Record& r = records_[static_cast<std::size_t>(slot)];
    if (!r.inUse || r.killed) return;
    // Holds back Compact while callbacks run, so this slot cannot be released and reused before
    // the code below is through with it.
    ++depth_;
    if (complete && !TargetGone(r)) {
        // An endless tween completes at the end of its current round.
        if (r.loops < 0) {
            r.loops = 1;
            // The floor keeps fmod from dividing by zero, which would give NaN, when the duration
            // is zero.
            r.elapsed = std::fmod(r.elapsed, std::max(r.duration, 1e-6f));
        }
        // The infinite step also skips any delay that is left and starts the tween if it has not
        // run yet.
        Advance(slot, kForever);
        Record& done = records_[static_cast<std::size_t>(slot)];
        if (!done.killed) {
            done.killed = true;
            Fire(done.onComplete);
        }
    } else {
        // Without `complete`, or with the target gone, the value stays where it is and no
        // completion fires.
        r.killed = true;
    }
    --depth_;
    Compact();
}

// Returns how many tweens it ended. A sequence is matched by the target set on the sequence
// itself, as its children are not in active_.
int TweenManager::Kill(const Object& target, bool complete) {
    int count = 0;
    ++depth_;
    // The size is read again each time because completions can add tweens; new ones on the same
    // target are ended too.
    for (std::size_t i = 0; i < active_.size(); ++i) {
        const int32_t slot = active_[i];
        const Record& r = records_[static_cast<std::size_t>(slot)];
        if (r.killed || r.target.Get() != &target) continue;
        ++count;
        Finish(slot, complete);
    }
    --depth_;
    Compact();
    return count;
}

// Ends everything without completion calls. Inside a pass the records are only marked, and the
// pass releases them when it finishes.
void TweenManager::KillAll() {
    for (int32_t slot : active_) records_[static_cast<std::size_t>(slot)].killed = true;
    Compact();
}

bool TweenManager::IsTweening(const Object& target) const {
    for (int32_t slot : active_) {
        const Record& r = records_[static_cast<std::size_t>(slot)];
        // Killed tweens can stay in active_ until the next Compact, so they have to be skipped
        // here.
        if (!r.killed && r.target.Get() == &target) return true;
    }
    return false;
}

int TweenManager::ActiveCount() const {
    int count = 0;
    for (int32_t slot : active_)
        if (!records_[static_cast<std::size_t>(slot)].killed) ++count;
    return count;
}

void TweenManager::RunPass() {
    ++depth_;
    // The count is taken first, so tweens made by callbacks during the pass get their first step
    // in the next one.
    const std::size_t n = active_.size();
    for (std::size_t i = 0; i < n; ++i) {
        const int32_t slot = active_[i];
        const Record& r = records_[static_cast<std::size_t>(slot)];
        if (r.killed) continue;
        // The choice of clock is made for tweens in active_ only; children follow the clock of
        // their sequence.
        const float dt = r.unscaled ? runtime_->UnscaledDeltaTime() : runtime_->DeltaTime();
        const bool done = Advance(slot, dt);
        Record& after = records_[static_cast<std::size_t>(slot)];
        if (after.killed || !done) continue;
        after.killed = true;
        Fire(after.onComplete);
    }
    --depth_;
    Compact();
}

void TweenManager::Release(int32_t slot) {
    Record& r = records_[static_cast<std::size_t>(slot)];
    if (!r.inUse) return;
    // Children are not in active_, so this is where their slots are given back, nested sequences
    // included.
    for (const Child& c : r.children) Release(c.slot);
    r.children.clear();
    r.getter = nullptr;
    r.setter = nullptr;
    r.onComplete = {};
    r.transform.Reset();
    r.target.Reset();
    r.inUse = false;
    // Makes every handle to this tween stale before the slot can be handed out again.
    ++r.generation;
    free_.push_back(slot);
}

void TweenManager::Compact() {
    // A pass, Finish or Kill further up the call stack may still be using active_ and its slots;
    // the outermost one compacts when it ends.
    if (depth_ != 0) return;
    for (int32_t slot : active_)
        if (records_[static_cast<std::size_t>(slot)].killed) Release(slot);
    // Release clears inUse, so this drops exactly the slots freed above and keeps the order of the
    // rest.
    std::erase_if(active_,
                  [this](int32_t slot) { return !records_[static_cast<std::size_t>(slot)].inUse; });
}

}  // namespace engine
