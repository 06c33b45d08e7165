/*
 * Plays the appear, disappear and effect animations of one object as tweens, and runs the steps
 * that must come before and after them. The one-argument PopIn and PopOut do the surrounding work
 * (activation, reset, canvas, interactable state) and then hand over to the three-argument forms
 * or a fade, which start the tween. Tweens are grouped by target: scale, move, rotate, punch and
 * shake belong to the transform, fades to the canvas group or graphic, so killing one group leaves
 * the other running. Completions travel as nested callbacks, each layer adding its own step around
 * the caller's. Those that come back to the component hold an engine::Ref and check it, because
 * the component may be gone when the tween ends.
 */
#include "framework/animation/KV_UtilityAnimations.h"

#include <algorithm>
#include <utility>

#include "engine/core/Object.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace Kelvane::Utility {

namespace {

// Shared by Punch and Shake, so a change here alters both effects; the two constants below serve
// one effect each.
constexpr int kVibrato = 10;
constexpr float kPunchElasticity = 1.0f;
constexpr float kShakeRandomness = 90.0f;

// The value an element starts or ends at: the current one, or the authored
// one on the flagged axes (as it is, or added to the current one).
engine::Vector3 ElementValue(const engine::Vector3& current, const engine::Vector3& value,
                             bool useCurrent, AnimationMode mode, uint8_t axis) {
    // Takes precedence over mode and axis. Otherwise, with current (1, 2, 3), value (10, 20, 30)
    // and axis 5 (x and z), Absolute gives (10, 2, 30) and Relative gives (11, 2, 33). An axis of
    // 0 gives the current value back in both modes.
    if (useCurrent) return current;
    const bool relative = mode == AnimationMode::Relative;
    engine::Vector3 result = current;
    if ((axis & AnimationElement::kAxisX) != 0) result.x = relative ? current.x + value.x : value.x;
    if ((axis & AnimationElement::kAxisY) != 0) result.y = relative ? current.y + value.y : value.y;
    if ((axis & AnimationElement::kAxisZ) != 0) result.z = relative ? current.z + value.z : value.z;
    return result;
}

// The local vector of the transform that an element type animates, and the
// tween that moves it there.
struct TransformProperty {
    // The three pointers of an entry must address the same vector: PlayElement reads the current
    // value with the first, writes the start value with the second and tweens from there with the
    // third.
    engine::Vector3 (*read)(const engine::Transform&);
    void (*write)(engine::Transform&, const engine::Vector3&);
    engine::Tween (engine::TweenManager::*tween)(engine::Transform&, const engine::Vector3&, float);
};

const TransformProperty* PropertyOf(AnimationType type) {
    // The entries are static because PropertyOf returns their addresses, which the caller uses
    // after this function has returned.
    static constexpr TransformProperty kMove{
        [](const engine::Transform& t) { return t.LocalPosition(); },
        [](engine::Transform& t, const engine::Vector3& v) { t.SetLocalPosition(v); },
        &engine::TweenManager::Move};
    // Rotate turns through the whole difference of the angles, past 360
    // degrees where the values ask for it.
    static constexpr TransformProperty kRotate{
        [](const engine::Transform& t) { return t.LocalEulerAngles(); },
        [](engine::Transform& t, const engine::Vector3& v) { t.SetLocalEulerAngles(v); },
        &engine::TweenManager::Rotate};
    static constexpr TransformProperty kScale{
        [](const engine::Transform& t) { return t.LocalScale(); },
        [](engine::Transform& t, const engine::Vector3& v) { t.SetLocalScale(v); },
        &engine::TweenManager::Scale};
    switch (type) {
        case AnimationType::Move:
            return &kMove;
        case AnimationType::Rotate:
            return &kRotate;
        case AnimationType::Scale:
            return &kScale;
        // Fade has no vector on the transform. PlayElement handles it before asking here, and
        // skips an element for which this returns nullptr.
        default:
            return nullptr;
    }
}

// Sets up a tween the way every tween of this component runs.
engine::Tween& Configure(engine::Tween& tween, engine::Ease ease, float delay,
                         AnimationCallback onComplete) {
    // Works on the caller's tween and returns that same reference, so the argument has to be a
    // named tween that outlives the call. An empty callback is not attached, which lets callers
    // add their own completion later.
    tween.SetEase(ease).SetDelay(delay).SetUpdate(true);
    if (onComplete) tween.OnComplete(std::move(onComplete));
    return tween;
}

// `there`, then `between`, then after `pause` seconds (none when negative)
// `back`: the two halves of PopInAndOut and PopOutAndIn.
using PopStep = void (KV_UtilityAnimations::*)(float, float, AnimationCallback);
// PopStep names the three-argument signature, which is also what selects the right overload when
// &PopIn or &PopOut is passed. The pause becomes the delay of the second half: with 0.3 seconds
// and a pause of 1, `back` starts moving at 1.3 and ends at 1.6.
void PlayThereAndBack(KV_UtilityAnimations& animations, PopStep there, PopStep back, float seconds,
                      float pause, AnimationCallback between, AnimationCallback onComplete) {
    (animations.*there)(seconds, 0.0f,
                        [self = engine::Ref<KV_UtilityAnimations>(&animations), back, seconds,
                         pause, between = std::move(between), onComplete = std::move(onComplete)] {
                            // Runs before the reference is resolved, since this callback may
                            // itself destroy the component. In that case the second half does not
                            // start and onComplete is not called.
                            if (between) between();
                            if (KV_UtilityAnimations* a = self.Get())
                                (a->*back)(seconds, std::max(0.0f, pause), onComplete);
                        });
}

}  // namespace

void KV_UtilityAnimations::SetDuration(float seconds) {
    // A request for 0 or a negative time is stored as 0.01. The limit applies only here; a value
    // put straight into the field is used as it is.
    duration.SetValue(std::max(0.01f, seconds));
}

// PopIn with resetValuesOnPopIn writes these three values back, so the object must hold its
// resting pose at this moment.
void KV_UtilityAnimations::Awake() {
    const engine::Transform& t = GetTransform();
    startPosition = t.LocalPosition();
    startRotation = t.LocalEulerAngles();
    startScale = t.LocalScale();
}

void KV_UtilityAnimations::OnEnable() {
    if (!popInWhenEnabled) return;
    // The callback is moved to a local and the member cleared before popping in, so a later enable
    // cannot run the same completion again. A moved-from std::function is not guaranteed to be
    // empty, hence the explicit nullptr.
    AnimationCallback pending = std::move(pendingOnComplete_);
    pendingOnComplete_ = nullptr;
    PopIn(std::move(pending));
}

float KV_UtilityAnimations::DurationOr(float durationOverride) const {
    // With the default duration of 0.3, an override of 0.5 gives 0.5, while 0 and -1 both give
    // 0.3.
    return durationOverride > 0.0f ? durationOverride : Duration();
}

engine::TweenManager& KV_UtilityAnimations::Tweens() const {
    return engine::TweenManager::Current();
}

void KV_UtilityAnimations::KillTransformTweens() { Tweens().Kill(GetTransform()); }

engine::Object* KV_UtilityAnimations::FadeTarget() const {
    // Canvas group before graphic is the order used here and in Alpha, SetAlpha and FadeTween. The
    // four have to agree, or a fade would read or kill one object while animating the other.
    if (auto* group = GetComponent<engine::ui::CanvasGroup>()) return group;
    return GetComponent<engine::ui::Graphic>();
}

float KV_UtilityAnimations::Alpha() const {
    if (auto* group = GetComponent<engine::ui::CanvasGroup>()) return group->alpha;
    if (auto* graphic = GetComponent<engine::ui::Graphic>()) return graphic->color.a;
    return 0.0f;
}

void KV_UtilityAnimations::SetAlpha(float alpha) {
    if (auto* group = GetComponent<engine::ui::CanvasGroup>())
        group->alpha = alpha;
    else if (auto* graphic = GetComponent<engine::ui::Graphic>())
        graphic->color.a = alpha;
}

engine::Tween KV_UtilityAnimations::FadeTween(float endValue, engine::Ease ease, float seconds,
                                              float delay) {
    engine::TweenManager& tweens = Tweens();
    engine::Tween tween;
    if (auto* group = GetComponent<engine::ui::CanvasGroup>()) {
        // The same object is killed here and handed to Float as the target, so the next fade finds
        // this tween. Tweens of the transform are not touched, so a scale pop and a fade can run
        // side by side.
        if (!allowCombiningAnimations) tweens.Kill(*group);
        tween =
            tweens.Float([group] { return group->alpha; }, [group](float a) { group->alpha = a; },
                         endValue, seconds, engine::Ref<engine::Object>(group));
    } else if (auto* graphic = GetComponent<engine::ui::Graphic>()) {
        if (!allowCombiningAnimations) tweens.Kill(*graphic);
        tween = tweens.Float([graphic] { return graphic->color.a; },
                             [graphic](float a) { graphic->color.a = a; }, endValue, seconds,
                             engine::Ref<engine::Object>(graphic));
    } else {
        // A default tween is not active; Fade and FadeOrFinish test IsActive to learn that there
        // was nothing to fade.
        return tween;
    }
    // No completion is passed, because the two callers differ in what they do with it when no
    // tween was made.
    return Configure(tween, ease, delay, {});
}

void KV_UtilityAnimations::Fade(float endValue, engine::Ease ease, float durationOverride,
                                float delay, AnimationCallback onComplete) {
    engine::Tween tween = FadeTween(endValue, ease, DurationOr(durationOverride), delay);
    if (tween.IsActive() && onComplete) tween.OnComplete(std::move(onComplete));
}

void KV_UtilityAnimations::FadeOrFinish(float endValue, engine::Ease ease, float durationOverride,
                                        float delay, AnimationCallback onComplete) {
    const float seconds = DurationOr(durationOverride);
    engine::Tween tween = FadeTween(endValue, ease, seconds, delay);
    if (tween.IsActive()) {
        if (onComplete) tween.OnComplete(std::move(onComplete));
        return;
    }
    // Stands in for the missing fade with the time it would have taken: a delay of 0.2 and a
    // duration of 0.3 call back after 0.5 seconds. A negative delay counts as 0 here.
    FinishAfter(std::max(0.0f, delay) + std::max(0.0f, seconds), std::move(onComplete));
}

void KV_UtilityAnimations::FinishAfter(float seconds, AnimationCallback onComplete) {
    // Without a callback there is nothing to wait for, so no tween is created. Otherwise the call
    // hangs on the transform, and a pop-in that resets its values also cancels the pending end of
    // an earlier pop-out, which would deactivate the object.
    if (!onComplete) return;
    Tweens()
        .DelayedCall(seconds, std::move(onComplete), true)
        .SetTarget(engine::Ref<engine::Object>(&GetTransform()));
}

AnimationCallback KV_UtilityAnimations::DisableThen(AnimationCallback onComplete) {
    // The object is deactivated before the caller's callback runs, so that callback sees the final
    // state. It is called even when the component no longer exists.
    return [self = engine::Ref<KV_UtilityAnimations>(this), onComplete = std::move(onComplete)] {
        if (KV_UtilityAnimations* animations = self.Get()) animations->DisableIfRequested();
        if (onComplete) onComplete();
    };
}

// Pop-in ----------------------------------------------------------------------

void KV_UtilityAnimations::PopIn(AnimationCallback onComplete) {
    engine::GameObject& object = GetGameObject();
    if (popInWhenEnabled && !object.ActiveInHierarchy()) {
        // The enable that the activation brings pops in with this callback.
        pendingOnComplete_ = std::move(onComplete);
        // The callback has to be stored before this line, since OnEnable takes it from the member.
        // OnEnable calls this method again, and as the object is then active the second call goes
        // on to the animation.
        object.SetActive(true);
        return;
    }

    if (resetValuesOnPopIn) {
        // Kills before writing the pose, whatever allowCombiningAnimations says: a tween still
        // running would overwrite the restored values at its next step.
        KillTransformTweens();
        engine::Transform& t = GetTransform();
        t.SetLocalPosition(startPosition);
        t.SetLocalEulerAngles(startRotation);
        t.SetLocalScale(startScale);
        // A fading pop-out comes back from invisible.
        if (popOutAnimation == PopOptions::Fade) SetAlpha(0.0f);
    }
    // Reverses the completion of PopOut, which switches the canvas off.
    if (auto* canvas = GetComponent<engine::ui::Canvas>()) canvas->SetEnabled(true);

    // A pop-out made the object non-interactable; a pop-in gives that back
    // also on objects that do not pop in by themselves.
    AnimationCallback completion = std::move(onComplete);
    if (popInWhenEnabled || disableOnPopOut) {
        completion = [self = engine::Ref<KV_UtilityAnimations>(this),
                      done = std::move(completion)] {
            // The caller's callback comes first, so the object is still non-interactable while it
            // runs if a pop-out left it so. The reference is resolved afterwards because the
            // callback may destroy the component.
            if (done) done();
            if (KV_UtilityAnimations* animations = self.Get()) animations->SetInteractable(true);
        };
    }
    // Zero for the duration lets each style choose its own: Duration() for scale and fade, the
    // animation's own duration for a custom one.
    PopIn(0.0f, 0.0f, std::move(completion));
}

void KV_UtilityAnimations::PopIn(float durationOverride, float delay,
                                 AnimationCallback onComplete) {
    switch (popInAnimation) {
        case PopOptions::CustomAnimation:
            PlayCustomOrFinish(popInAnimationIndex, durationOverride, delay, std::move(onComplete));
            return;
        // Fades from whatever alpha the object has now. Only PopIn(onComplete) sets it to 0 first,
        // and only when the reset is on and the pop-out style is Fade.
        case PopOptions::Fade:
            FadeOrFinish(popInTargetFade, popInEase, durationOverride, delay,
                         std::move(onComplete));
            return;
        case PopOptions::DefaultScale:
        default: {
            if (!allowCombiningAnimations) KillTransformTweens();
            engine::Transform& t = GetTransform();
            // Written at once, not when the delay is over, so the object stays at zero size while
            // it waits. The tween ends at (1, 1, 1), not at the recorded startScale.
            t.SetLocalScale(engine::Vector3::zero);
            engine::Tween tween =
                Tweens().Scale(t, engine::Vector3::one, DurationOr(durationOverride));
            Configure(tween, popInEase, delay, std::move(onComplete));
            return;
        }
    }
}

// Pop-out ---------------------------------------------------------------------

void KV_UtilityAnimations::PopOut(AnimationCallback onComplete) {
    // Done before any tween starts, so the object takes no input while it is on its way out.
    if (disableOnPopOut) SetInteractable(false);

    AnimationCallback completion = std::move(onComplete);
    if (auto* canvas = GetComponent<engine::ui::Canvas>()) {
        // Wraps the caller's callback before DisableThen wraps the result, which fixes the order
        // at the end: deactivate the object, call the caller, disable the canvas.
        completion = [canvas = engine::Ref<engine::ui::Canvas>(canvas),
                      done = std::move(completion)] {
            if (done) done();
            if (engine::ui::Canvas* c = canvas.Get()) c->SetEnabled(false);
        };
    }

    // Fade is started here with DisableThen because the three-argument PopOut does not deactivate
    // after a fade. The other styles get their DisableThen inside that overload, so adding it here
    // would run it twice.
    switch (popOutAnimation) {
        case PopOptions::Fade:
            FadeOrFinish(popOutTargetFade, popOutEase, 0.0f, 0.0f,
                         DisableThen(std::move(completion)));
            return;
        case PopOptions::CustomAnimation:
        case PopOptions::DefaultScale:
        default:
            PopOut(0.0f, 0.0f, std::move(completion));
            return;
    }
}

void KV_UtilityAnimations::PopOut(float durationOverride, float delay,
                                  AnimationCallback onComplete) {
    switch (popOutAnimation) {
        case PopOptions::CustomAnimation:
            PlayCustomOrFinish(popOutAnimationIndex, durationOverride, delay,
                               DisableThen(std::move(onComplete)));
            return;
        case PopOptions::Fade:
            FadeOrFinish(popOutTargetFade, popOutEase, durationOverride, delay,
                         std::move(onComplete));
            return;
        case PopOptions::DefaultScale:
        default: {
            if (!allowCombiningAnimations) KillTransformTweens();
            engine::Tween tween =
                Tweens().Scale(GetTransform(), engine::Vector3::zero, DurationOr(durationOverride));
            // The caller's callback is wrapped, so with disableOnPopOut the object is already
            // inactive when it runs.
            Configure(tween, popOutEase, delay, DisableThen(std::move(onComplete)));
            return;
        }
    }
}

void KV_UtilityAnimations::PopInAndOut(float durationOverride, float showTime,
                                       AnimationCallback onPopIn, AnimationCallback onComplete) {
    // The duration is resolved once, so both halves use the same one even if the field changes in
    // between. As it is passed on as an override, a positive result also replaces the own duration
    // of a custom animation.
    PlayThereAndBack(*this, &KV_UtilityAnimations::PopIn, &KV_UtilityAnimations::PopOut,
                     DurationOr(durationOverride), showTime, std::move(onPopIn),
                     std::move(onComplete));
}

void KV_UtilityAnimations::PopOutAndIn(float durationOverride, float hideTime,
                                       AnimationCallback onPopOut, AnimationCallback onComplete) {
    PlayThereAndBack(*this, &KV_UtilityAnimations::PopOut, &KV_UtilityAnimations::PopIn,
                     DurationOr(durationOverride), hideTime, std::move(onPopOut),
                     std::move(onComplete));
}

// Punch, shake, fades ---------------------------------------------------------

void KV_UtilityAnimations::Punch(float durationOverride, float delay,
                                 AnimationCallback onComplete) {
    if (!allowCombiningAnimations) KillTransformTweens();
    engine::Transform& t = GetTransform();
    // Starts from full size so that a punch that interrupts another does not build on a half-swung
    // scale. The strength is equal on the three axes; the default is 0.1.
    t.SetLocalScale(engine::Vector3::one);
    const float strength = punchIntensity.Value();
    engine::Tween tween =
        Tweens().PunchScale(t, engine::Vector3(strength, strength, strength),
                            DurationOr(durationOverride), kVibrato, kPunchElasticity);
    // Configure is not used because it would also set an ease, and neither Punch nor Shake takes
    // one.
    tween.SetDelay(delay).SetUpdate(true);
    if (onComplete) tween.OnComplete(std::move(onComplete));
}

void KV_UtilityAnimations::Shake(float durationOverride, float delay,
                                 AnimationCallback onComplete) {
    if (!allowCombiningAnimations) KillTransformTweens();
    const float strength = shakeIntensity.Value();
    engine::Tween tween = Tweens().ShakePosition(GetTransform(), DurationOr(durationOverride),
                                                 engine::Vector3(strength, strength, strength),
                                                 kVibrato, kShakeRandomness, true);
    tween.SetDelay(delay).SetUpdate(true);
    if (onComplete) tween.OnComplete(std::move(onComplete));
}

void KV_UtilityAnimations::FadeIn(float durationOverride) {
    Fade(1.0f, popInEase, durationOverride, 0.0f, {});
}

void KV_UtilityAnimations::FadeIn(AnimationCallback onComplete) {
    Fade(1.0f, popInEase, 0.0f, 0.0f, std::move(onComplete));
}

void KV_UtilityAnimations::FadeOut(float durationOverride) {
    Fade(0.0f, popOutEase, durationOverride, 0.0f, {});
}

void KV_UtilityAnimations::FadeOut(AnimationCallback onComplete) {
    Fade(0.0f, popOutEase, 0.0f, 0.0f, std::move(onComplete));
}

void KV_UtilityAnimations::FadeInAndOut(float minValue, float maxValue, engine::Ease ease,
                                        float durationOverride, float delay, float delayInBetween,
                                        AnimationCallback onComplete) {
    // Each fade takes the full duration. With delay 0.1, duration 0.3 and delayInBetween 1, the
    // first ends at 0.4, the second starts at 1.4 and the callback comes at 1.7. Since the second
    // fade starts from the completion of the first, killing the first drops the second and the
    // callback too.
    Fade(maxValue, ease, durationOverride, delay,
         [self = engine::Ref<KV_UtilityAnimations>(this), minValue, ease, durationOverride,
          delayInBetween, onComplete = std::move(onComplete)] {
             if (KV_UtilityAnimations* animations = self.Get())
                 animations->Fade(minValue, ease, durationOverride, delayInBetween, onComplete);
         });
}

// Custom animations -----------------------------------------------------------

void KV_UtilityAnimations::PlayCustomAnimation(int32_t index) {
    PlayCustomAnimation(index, 0.0f, 0.0f, {});
}

void KV_UtilityAnimations::PlayCustomAnimation(int32_t index, float durationOverride, float delay,
                                               AnimationCallback onComplete) {
    if (index < 0 || static_cast<std::size_t>(index) >= customAnimations.size()) return;
    PlayCustomAnimation(customAnimations[static_cast<std::size_t>(index)], durationOverride, delay,
                        std::move(onComplete));
}

void KV_UtilityAnimations::PlayCustomOrFinish(int32_t index, float durationOverride, float delay,
                                              AnimationCallback onComplete) {
    if (index < 0 || static_cast<std::size_t>(index) >= customAnimations.size()) {
        // Only the delay is waited for, as there is no animation to take a duration from. With two
        // custom animations, index 2 and a delay of 0.5 call back after 0.5 seconds.
        FinishAfter(std::max(0.0f, delay), std::move(onComplete));
        return;
    }
    PlayCustomAnimation(index, durationOverride, delay, std::move(onComplete));
}

void KV_UtilityAnimations::PlayCustomAnimation(const Animation& a, float durationOverride,
                                               float delay, AnimationCallback onComplete) {
    // Done once, ahead of the loop: a kill inside PlayElement would stop the transform elements of
    // this same animation that were started just before. Fade elements kill their own target
    // there.
    if (!allowCombiningAnimations) KillTransformTweens();
    // Falls back to the animation's duration, not to the component's Duration(). With the defaults
    // and an animation of 1.5 seconds, an override of 0 plays for 1.5, not 0.3.
    const float seconds = durationOverride > 0.0f ? durationOverride : a.duration;
    // Every element runs for the same time from the same moment, so the last
    // one that starts ends with all the others: it carries the completion.
    engine::Tween last;
    for (const AnimationElement& element : a.elements) {
        engine::Tween tween = PlayElement(element, seconds, delay);
        // Skipped elements return an inactive tween and must not replace `last`, or the completion
        // would have no running tween to hang on.
        if (tween.IsActive()) last = tween;
    }
    if (!onComplete) return;
    if (last.IsActive())
        last.OnComplete(std::move(onComplete));
    else
        FinishAfter(std::max(0.0f, delay) + std::max(0.0f, seconds), std::move(onComplete));
}

engine::Tween KV_UtilityAnimations::PlayElement(const AnimationElement& element, float seconds,
                                                float delay) {
    engine::TweenManager& tweens = Tweens();
    if (element.type == AnimationType::Fade) {
        engine::Object* target = FadeTarget();
        if (target == nullptr) return {};
        // Not subject to allowCombiningAnimations: a fade already running would overwrite the
        // start alpha set on the next line. It also means that of several Fade elements in one
        // animation only the last keeps running.
        tweens.Kill(*target);
        SetAlpha(element.startFromCurrent ? Alpha() : element.startFloatValue);
        // The end alpha is always the authored one.
        return FadeTween(element.endFloatValue, element.ease, seconds, delay);
    }
    const TransformProperty* property = PropertyOf(element.type);
    if (property == nullptr) return {};
    engine::Transform& t = GetTransform();
    // Read once, before the start value is written, so relative start and end are both offsets
    // from the pose the element found. With x at 5, a relative start of -2 and end of 3, x runs
    // from 3 to 8. The start is applied immediately, even when there is a delay.
    const engine::Vector3 current = property->read(t);
    property->write(t, ElementValue(current, element.startValue, element.startFromCurrent,
                                    element.mode, element.axis));
    engine::Tween tween = (tweens.*property->tween)(
        t,
        ElementValue(current, element.endValue, element.endToCurrent, element.mode, element.axis),
        seconds);
    // The completion stays empty here; PlayCustomAnimation attaches it to the last active tween
    // once every element has been started.
    return Configure(tween, element.ease, delay, {});
}

// State -----------------------------------------------------------------------

void KV_UtilityAnimations::Stop() {
    // Kills in both groups regardless of allowCombiningAnimations. As killed tweens do not
    // complete, a stopped pop-out does not deactivate its object, and a stopped pop-in does not
    // make it interactable again.
    engine::TweenManager& tweens = Tweens();
    tweens.Kill(GetTransform());
    if (engine::Object* target = FadeTarget()) tweens.Kill(*target);
}

void KV_UtilityAnimations::SetInteractable(bool value) {
    if (auto* group = GetComponent<engine::ui::CanvasGroup>())
        group->interactable = value;
    else if (auto* button = GetComponent<engine::ui::Button>())
        button->interactable = value;
}

void KV_UtilityAnimations::DisableIfRequested() {
    // After this, a PopIn(onComplete) with popInWhenEnabled takes the activation route through
    // OnEnable.
    if (disableOnPopOut) GetGameObject().SetActive(false);
}

// Both overloads search at each call and keep nothing, so a caller that needs the component often
// should hold the result itself and test it for nullptr.
KV_UtilityAnimations* KV_UtilityAnimationsExtensions::KVAnimations(
    const engine::Component& component) {
    return component.GetComponent<KV_UtilityAnimations>();
}

KV_UtilityAnimations* KV_UtilityAnimationsExtensions::KVAnimations(
    const engine::GameObject& object) {
    return object.GetComponent<KV_UtilityAnimations>();
}

}  // namespace Kelvane::Utility
