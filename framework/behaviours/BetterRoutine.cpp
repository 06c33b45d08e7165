#include "framework/behaviours/BetterRoutine.h"

#include <utility>

#include "engine/core/Runtime.h"
#include "engine/routine/Waits.h"

namespace Kelvane::Utility {

class BetterRoutine::RunMark {
  public:
    RunMark(BetterRoutine& owner, uint32_t run) : owner_(owner), run_(run) {
        owner_.running_ = true;
    }
    ~RunMark() {
        if (owner_.run_ == run_) owner_.running_ = false;
    }
    RunMark(const RunMark&) = delete;
    RunMark& operator=(const RunMark&) = delete;

  private:
    BetterRoutine& owner_;
    uint32_t run_;
};

std::shared_ptr<BetterRoutine> BetterRoutine::CreateRoutine(engine::Behaviour& behaviour,
                                                            float delay, float step,
                                                            Callback startCallback,
                                                            ActionCallback actionCallback,
                                                            Callback endCallback) {
    auto routine =
        std::make_shared<BetterRoutine>(Made{}, behaviour, delay, step, std::move(startCallback),
                                        std::move(actionCallback), std::move(endCallback));
    routine->Start();
    return routine;
}

std::shared_ptr<BetterRoutine> BetterRoutine::CreateRoutine(engine::Behaviour& behaviour,
                                                            float delay, Callback callback) {
    return CreateRoutine(behaviour, delay, 0.0f, {}, {}, std::move(callback));
}

BetterRoutine::BetterRoutine(Made, engine::Behaviour& behaviour, float delay, float step,
                             Callback startCallback, ActionCallback actionCallback,
                             Callback endCallback)
    : behaviour_(behaviour),
      delay_(delay),
      step_(step),
      startCallback_(std::move(startCallback)),
      actionCallback_(std::move(actionCallback)),
      endCallback_(std::move(endCallback)) {}

void BetterRoutine::Start() {
    Stop();
    engine::Behaviour* host = behaviour_.Get();
    if (host == nullptr) return;
    routine_ = host->StartCoroutine(Run(shared_from_this(), run_));
}

void BetterRoutine::Stop() {
    // A run stopped from inside one of its own callbacks only ends when the
    // callback returns; the new number tells it to call nothing more.
    ++run_;
    if (engine::Behaviour* host = behaviour_.Get()) host->StopCoroutine(routine_);
    routine_ = {};
    running_ = false;
}

void BetterRoutine::UpdateTiming(float delay, float step) {
    delay_ = delay;
    step_ = step;
}

engine::Routine BetterRoutine::Run(std::shared_ptr<BetterRoutine> self, uint32_t run) {
    // `self` keeps this object alive while the routine waits; the mark goes
    // before it when the frame ends.
    BetterRoutine& r = *self;
    RunMark mark(r, run);
    r.time_ = 0.0f;
    // The callbacks are copied before the start and end calls, so one that
    // replaces itself does not destroy the function that is running.
    if (r.startCallback_) Callback(r.startCallback_)();
    float sinceAction = 0.0f;
    while (r.run_ == run && r.time_ <= r.delay_) {
        co_await engine::NextFrame{};
        const float dt = engine::Time::DeltaTime();
        r.time_ += dt;
        if (r.step_ <= 0.0f) {
            if (r.actionCallback_) r.actionCallback_(r.time_);
        } else {
            sinceAction += dt;
            if (sinceAction >= r.step_) {
                sinceAction = 0.0f;
                if (r.actionCallback_) r.actionCallback_(r.time_);
            }
        }
    }
    if (r.run_ != run) co_return;
    if (r.actionCallback_) r.actionCallback_(r.delay_);
    if (r.run_ == run && r.endCallback_) Callback(r.endCallback_)();
}

}  // namespace Kelvane::Utility
