#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "framework/values/KV_AtomReference.h"

namespace engine {
class Component;
class GameObject;
class Object;
}  // namespace engine

namespace Kelvane::Utility {

// What a completion of an animation calls; may be empty. Handing one over
// costs an allocation when the animation starts, never while it runs.
using AnimationCallback = std::function<void()>;

enum class PopOptions : int32_t { DefaultScale = 0, Fade = 1, CustomAnimation = 2 };

enum class AnimationType : int32_t { Move = 0, Rotate = 1, Scale = 2, Fade = 3 };

// How an element's start and end values read: as values, or as offsets from
// the object's current ones.
enum class AnimationMode : int32_t { Absolute = 0, Relative = 1 };

// One property of a custom animation. `axis` picks the vector components the
// values set (x 1, y 2, z 4); the others keep their current value. Fades
// use the float values on the canvas group, else the graphic.
struct AnimationElement {
    static constexpr uint8_t kAxisX = 1;
    static constexpr uint8_t kAxisY = 2;
    static constexpr uint8_t kAxisZ = 4;

    AnimationType type = AnimationType::Move;
    AnimationMode mode = AnimationMode::Absolute;
    uint8_t axis = 0;
    engine::Vector3 startValue;
    float startFloatValue = 0.0f;
    bool startFromCurrent = false;
    engine::Vector3 endValue;
    float endFloatValue = 0.0f;
    bool endToCurrent = false;
    engine::Ease ease = engine::Ease::Linear;
};

// Elements that all start together and run for `duration` seconds.
struct Animation {
    float duration = 0.0f;
    std::vector<AnimationElement> elements;
};

// Makes its own object appear and disappear: pops it in and out (a scale
// from and to zero, a fade, or one of its custom animations), and fades,
// punches and shakes it. Every panel, popup and floating label of the game
// goes through it, and so do the pop steps of sequences.
//
// Everything runs on unscaled time, so it keeps moving while the game's time
// scale is 0 (an ad, the pause menu). Unless `allowCombiningAnimations`, an
// animation first kills the running tweens of what it animates, so the
// latest request wins and the killed one never calls its completion.
//
// With `popInWhenEnabled` (the default) activating the object is what shows
// it: enabling the component pops it in, and a pop-in asked for while the
// object is inactive activates it and completes through that enable. With
// `disableOnPopOut` (the default) a pop-out makes the object
// non-interactable at once and deactivates it when it ends.
//
// A pop-in or pop-out always completes, also when its style finds nothing to
// work on (no canvas group or graphic to fade, a custom animation index out
// of range, an animation whose elements are all skipped): it then ends after
// its delay and duration as if it had run, so whoever waits for it goes on
// and a pop-out still deactivates its object.
//
// Scene builders set the fields before the object wakes; the start pose is
// recorded when it wakes.
class KV_UtilityAnimations : public engine::Behaviour {
  public:
    bool resetValuesOnPopIn = true;
    bool allowCombiningAnimations = false;
    std::vector<Animation> customAnimations;

    PopOptions popInAnimation = PopOptions::DefaultScale;
    bool popInWhenEnabled = true;
    engine::Ease popInEase = engine::Ease::OutBack;
    int32_t popInAnimationIndex = 0;
    float popInTargetFade = 1.0f;

    PopOptions popOutAnimation = PopOptions::DefaultScale;
    bool disableOnPopOut = true;
    engine::Ease popOutEase = engine::Ease::InBack;
    int32_t popOutAnimationIndex = 0;
    float popOutTargetFade = 0.0f;

    KV_AtomFloatReference duration{0.3f};
    KV_AtomFloatReference punchIntensity{0.1f};
    KV_AtomFloatReference shakeIntensity{0.2f};

    // The local pose recorded when the object wakes; a pop-in with
    // `resetValuesOnPopIn` puts the object back there first.
    engine::Vector3 startPosition;
    engine::Vector3 startRotation;
    engine::Vector3 startScale{1.0f, 1.0f, 1.0f};

    // Seconds an animation takes when its caller gives no duration of its
    // own (a durationOverride of 0 or less). The setter stores at least 0.01.
    float Duration() const { return duration.Value(); }
    void SetDuration(float seconds);

    // Shows the object in the `popInAnimation` style; see the class comment.
    void PopIn(AnimationCallback onComplete = {});
    // The style's animation alone, without the activation, reset and
    // interactable steps of PopIn(onComplete).
    void PopIn(float durationOverride, float delay, AnimationCallback onComplete);
    // Hides the object in the `popOutAnimation` style: non-interactable at
    // once (with disableOnPopOut), then deactivated and its canvas disabled.
    void PopOut(AnimationCallback onComplete = {});
    // The style's animation alone. DefaultScale and CustomAnimation deactivate
    // at the end (with disableOnPopOut); Fade does not.
    void PopOut(float durationOverride, float delay, AnimationCallback onComplete);

    // Pops in, calls onPopIn, stays `showTime` seconds, pops out.
    void PopInAndOut(float durationOverride, float showTime, AnimationCallback onPopIn,
                     AnimationCallback onComplete);
    // Pops out, calls onPopOut, stays away `hideTime` seconds, pops in.
    void PopOutAndIn(float durationOverride, float hideTime, AnimationCallback onPopOut,
                     AnimationCallback onComplete);

    // From a scale of (1, 1, 1), swings the scale out by `punchIntensity` and
    // back.
    void Punch(float durationOverride = 0.0f, float delay = 0.0f,
               AnimationCallback onComplete = {});
    // Jolts the local position around by `shakeIntensity`, dying away.
    void Shake(float durationOverride = 0.0f, float delay = 0.0f,
               AnimationCallback onComplete = {});

    // Tweens the alpha of the canvas group on the object, else of its
    // graphic. With neither nothing happens and the callback never comes.
    void Fade(float endValue, engine::Ease ease, float durationOverride, float delay,
              AnimationCallback onComplete);
    void FadeIn() { FadeIn(0.0f); }
    void FadeIn(float durationOverride);
    void FadeIn(AnimationCallback onComplete);
    void FadeOut() { FadeOut(0.0f); }
    void FadeOut(float durationOverride);
    void FadeOut(AnimationCallback onComplete);
    // Fades to maxValue after `delay`, then to minValue after
    // `delayInBetween`, then calls back.
    void FadeInAndOut(float minValue, float maxValue, engine::Ease ease, float durationOverride,
                      float delay, float delayInBetween, AnimationCallback onComplete);

    // Custom animation `index` at its own duration; an index out of range does
    // nothing (and never calls back).
    void PlayCustomAnimation(int32_t index);
    void PlayCustomAnimation(int32_t index, float durationOverride, float delay,
                             AnimationCallback onComplete);
    // Starts every element of `a` at once; the completion comes when they end
    // (after the delay and duration also when every element was skipped).
    void PlayCustomAnimation(const Animation& a, float durationOverride, float delay,
                             AnimationCallback onComplete);

    // Kills the tweens of the transform and of the canvas group, or else of
    // the graphic.
    void Stop();
    // On the canvas group of the object, or else its button.
    void SetInteractable(bool value);
    void DisableIfRequested();

  protected:
    void Awake() override;
    void OnEnable() override;

  private:
    float DurationOr(float durationOverride) const;
    engine::TweenManager& Tweens() const;
    void KillTransformTweens();
    // The canvas group on the object, else its graphic; nullptr with neither.
    engine::Object* FadeTarget() const;
    float Alpha() const;
    void SetAlpha(float alpha);
    // The alpha tween of Fade, not started (invalid) when there is nothing to
    // fade.
    engine::Tween FadeTween(float endValue, engine::Ease ease, float seconds, float delay);
    // Fade for the pop styles: with nothing to fade the completion still
    // comes, after the delay and the duration.
    void FadeOrFinish(float endValue, engine::Ease ease, float durationOverride, float delay,
                      AnimationCallback onComplete);
    // PlayCustomAnimation for the pop styles: an index out of range ends at
    // once (in the next tween step) with the completion.
    void PlayCustomOrFinish(int32_t index, float durationOverride, float delay,
                            AnimationCallback onComplete);
    // Calls `onComplete` after `seconds` of unscaled time, as a tween on the
    // transform (so whatever kills the transform's tweens cancels it too).
    void FinishAfter(float seconds, AnimationCallback onComplete);
    // Starts one element of a custom animation; an invalid tween when it is
    // skipped.
    engine::Tween PlayElement(const AnimationElement& element, float seconds, float delay);
    // DisableIfRequested (while this component still exists), then
    // `onComplete`: how the pop-out styles that hide the object end.
    AnimationCallback DisableThen(AnimationCallback onComplete);

    // The completion of a pop-in that had to activate the object, run by the
    // pop-in of the enable that follows.
    AnimationCallback pendingOnComplete_;
};

// Finds the utility animations of an object.
class KV_UtilityAnimationsExtensions {
  public:
    KV_UtilityAnimationsExtensions() = delete;

    // The object's KV_UtilityAnimations, or nullptr.
    static KV_UtilityAnimations* KVAnimations(const engine::Component& component);
    static KV_UtilityAnimations* KVAnimations(const engine::GameObject& object);
};

}  // namespace Kelvane::Utility
