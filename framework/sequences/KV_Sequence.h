#pragma once

#include <cstdint>
#include <vector>

#include "engine/atoms/AtomEvent.h"
#include "engine/core/Connection.h"
#include "engine/core/Delegate.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Behaviour.h"
#include "framework/values/KV_AtomReference.h"

namespace Kelvane::Utility {

class KV_UtilityAnimations;

// What Play does while a run is going. (SigleRestart keeps the spelling the
// scenes were authored with.)
enum class PlayMode : int32_t { Single = 0, SigleRestart = 1, Multiple = 2 };

enum class UtilityAnimationMode : int32_t { PopIn = 0, PopOut = 1 };

// One object a UtilityAnimations step pops in or out.
struct UtilityAnimationObject {
    engine::Ref<KV_UtilityAnimations> obj;
    UtilityAnimationMode mode = UtilityAnimationMode::PopIn;
};

// Plays its steps one after another as a routine on this component: raise a
// scene-bound callback list, play another sequence inside the run, wait,
// hold until Continue, stop, or pop utility animations. A run starts when a
// trigger event is raised or when code calls Play. Screen panels open and
// close through their sequences; the reward screen holds its appear
// sequence at a WaitForContinue step.
//
// `playing` counts the runs in progress, and it always comes back down: a
// run gives back its count however it ends (its last step, an End step,
// Stop, a restart, or the object's deactivation stopping its routines), and
// so does the run of a nested sequence it was playing. So a Single sequence
// cut short plays again on the next Play. A step that names a missing
// sequence or animation object skips that part.
//
// Scene builders set the fields before the object wakes.
class KV_Sequence : public engine::Behaviour {
  public:
    struct Step {
        enum class Type : int32_t {
            Event = 0,
            Sequence = 1,
            Delay = 2,
            WaitForContinue = 3,
            End = 4,
            UtilityAnimations = 5
        };

        Type type = Type::Event;
        bool conditional = false;
        bool invertCondition = false;
        KV_AtomBoolReference condition;
        // Seconds waited before the step acts (not by WaitForContinue and
        // End); scaled time unless the sequence uses unscaled time.
        KV_AtomFloatReference delay;
        engine::Callback<> onStep;
        engine::Ref<KV_Sequence> sequence;
        std::vector<UtilityAnimationObject> animationObjects;

        // The condition's value, inverted by invertCondition.
        bool Condition() const { return condition.Value() != invertCondition; }
    };

    // Hear the triggers only while enabled; else from Start until destroyed.
    bool registeredOnlyWhenEnabled = true;
    // Raising any of them calls Play; missing entries are skipped.
    std::vector<engine::Ref<engine::VoidEvent>> eventTriggers;
    PlayMode playMode = PlayMode::Single;
    bool useUnscaledTime = false;
    std::vector<Step> steps;

    // Single: ignored while a run is going. SigleRestart: stops every run
    // (and the nested runs they play), then starts one. Multiple: starts
    // another run beside those going.
    void Play();
    // Stops every routine of this component; nothing is playing after it.
    void Stop();
    // Releases every run waiting at a WaitForContinue step, at its next
    // frame.
    void Continue() { waitForContinue_ = false; }
    bool HasTriggers() const { return !eventTriggers.empty(); }

    // One run, as a routine. A Sequence step awaits another sequence's run
    // this way, so it runs inside the current run (on this component).
    engine::Routine PlaySequence();

    // Runs in progress.
    int32_t Playing() const { return playing_; }
    // Set by a WaitForContinue step, cleared by Continue.
    bool WaitingForContinue() const { return waitForContinue_; }

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnDestroy() override;

  private:
    class RunCount;

    void ListenToTriggers();

    bool waitForContinue_ = false;
    int32_t playing_ = 0;
    // Moves on at every Stop: a run counted before it gives nothing back
    // after it, since Stop has already set the count to 0.
    uint32_t stopGeneration_ = 0;
    engine::Connections listening_;
};

}  // namespace Kelvane::Utility
