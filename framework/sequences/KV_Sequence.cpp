#include "framework/sequences/KV_Sequence.h"

#include <cstddef>

#include "engine/routine/Waits.h"
#include "framework/animation/KV_UtilityAnimations.h"

namespace Kelvane::Utility {

// One run's share of `playing`, held in the run's routine frame: counted when
// the run starts and given back when the frame goes, whichever way the run
// ends (the frame of a stopped routine is destroyed too). A Stop in between
// has already set the count to 0, so a run from before it gives nothing back.
// Also tells the run whether its sequence still exists: a nested run lives on
// the outer sequence's component and may outlast the inner one.
class KV_Sequence::RunCount {
  public:
    explicit RunCount(KV_Sequence& sequence)
        : sequence_(&sequence), generation_(sequence.stopGeneration_) {
        ++sequence.playing_;
    }
    ~RunCount() {
        KV_Sequence* sequence = sequence_.Get();
        if (sequence != nullptr && sequence->stopGeneration_ == generation_ &&
            sequence->playing_ > 0)
            --sequence->playing_;
    }
    RunCount(const RunCount&) = delete;
    RunCount& operator=(const RunCount&) = delete;

    bool Alive() const { return static_cast<bool>(sequence_); }

  private:
    engine::Ref<KV_Sequence> sequence_;
    uint32_t generation_;
};

void KV_Sequence::Play() {
    switch (playMode) {
        case PlayMode::SigleRestart:
            Stop();
            break;
        case PlayMode::Multiple:
            break;
        case PlayMode::Single:
        default:
            if (playing_ > 0) return;
            break;
    }
    StartCoroutine(PlaySequence());
}

void KV_Sequence::Stop() {
    ++stopGeneration_;
    StopAllCoroutines();
    playing_ = 0;
}

engine::Routine KV_Sequence::PlaySequence() {
    RunCount count(*this);
    // Steps are looked up by index after every wait: the sequence may be
    // gone by then, and a reference into `steps` would not survive it.
    for (std::size_t i = 0; count.Alive() && i < steps.size(); ++i) {
        {
            const Step& step = steps[i];
            if (step.conditional && !step.Condition()) continue;
            if (step.type == Step::Type::End) co_return;
            if (step.type == Step::Type::WaitForContinue) {
                waitForContinue_ = true;
                while (count.Alive() && waitForContinue_) co_await engine::NextFrame();
                continue;
            }
        }

        const float seconds = steps[i].delay.Value();
        if (useUnscaledTime)
            co_await engine::WaitForSecondsRealtime(seconds);
        else
            co_await engine::WaitForSeconds(seconds);
        if (!count.Alive() || i >= steps.size()) co_return;

        switch (steps[i].type) {
            case Step::Type::Event:
                steps[i].onStep.Invoke();
                break;
            case Step::Type::Sequence:
                if (KV_Sequence* inner = steps[i].sequence.Get()) co_await inner->PlaySequence();
                break;
            case Step::Type::UtilityAnimations:
                // A pop-in may activate objects whose callbacks run here, so
                // the list is read afresh for every object.
                for (std::size_t k = 0;
                     count.Alive() && i < steps.size() && k < steps[i].animationObjects.size();
                     ++k) {
                    const UtilityAnimationObject& entry = steps[i].animationObjects[k];
                    KV_UtilityAnimations* animations = entry.obj.Get();
                    if (animations == nullptr) continue;
                    if (entry.mode == UtilityAnimationMode::PopOut)
                        animations->PopOut();
                    else
                        animations->PopIn();
                }
                break;
            case Step::Type::Delay:
            default:
                break;
        }
    }
}

void KV_Sequence::ListenToTriggers() {
    for (const engine::Ref<engine::VoidEvent>& trigger : eventTriggers)
        listening_ += engine::ConnectIfPresent<&KV_Sequence::Play>(trigger, this);
}

void KV_Sequence::OnEnable() {
    if (registeredOnlyWhenEnabled) ListenToTriggers();
}

void KV_Sequence::OnDisable() {
    if (registeredOnlyWhenEnabled) listening_.Clear();
}

void KV_Sequence::Start() {
    if (!registeredOnlyWhenEnabled) ListenToTriggers();
}

void KV_Sequence::OnDestroy() {
    if (!registeredOnlyWhenEnabled) listening_.Clear();
}

}  // namespace Kelvane::Utility
