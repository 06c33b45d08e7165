/*
 * Drives the frame loop and tracks which runtime the static Time calls resolve to. Step updates
 * the time values, then walks the hook lists phase by phase. Hooks added meanwhile collect in
 * pendingHooks_ and are merged just before their phase or once the outermost Step has finished its
 * walk. Removal during a frame only clears a live flag, and the erase waits until the walk is
 * over. Destruction runs the shutdown hooks first, then drops the phase hooks, then the services.
 */
#include "engine/core/Runtime.h"

#include <algorithm>
#include <cassert>

namespace engine {

namespace {
Runtime* current = nullptr;
// Alive runtimes, oldest first; when the current one dies the newest left takes over.
std::vector<Runtime*>& Alive() {
    static std::vector<Runtime*> alive;
    return alive;
}
}  // namespace

float Time::DeltaTime() { return Runtime::Current().DeltaTime(); }
float Time::UnscaledDeltaTime() { return Runtime::Current().UnscaledDeltaTime(); }
double Time::ScaledTime() { return Runtime::Current().ScaledTime(); }
double Time::UnscaledTime() { return Runtime::Current().UnscaledTime(); }
float Time::TimeScale() { return Runtime::Current().TimeScale(); }
void Time::SetTimeScale(float scale) { Runtime::Current().SetTimeScale(scale); }
int64_t Time::FrameCount() { return Runtime::Current().FrameCount(); }

Runtime::Runtime(RuntimeOptions options)
    : clock_(options.wallClock ? std::move(options.wallClock)
                               : std::make_shared<SystemWallClock>()),
      seed_(options.randomSeed) {
    Alive().push_back(this);
    current = this;
}

Runtime::~Runtime() {
    // Remembered so that destroying a runtime that is not current gives the role back to the one
    // that was.
    Runtime* self = current;
    current = this;  // services tear down against this runtime
    shuttingDown_ = true;
    while (!shutdownHooks_.empty()) {
        // Taken off the list before the call, so a hook may register another one; that one then
        // runs next.
        auto hook = std::move(shutdownHooks_.back());
        shutdownHooks_.pop_back();
        if (hook) hook();
    }
    // Phase hooks go before the services because their closures may point into one, as the hook of
    // Input's State does.
    for (auto& list : hooks_) list.clear();
    pendingHooks_.clear();
    while (!services_.empty()) {
        // Pop first so a service that looks others up while dying sees only older ones.
        auto holder = std::move(services_.back().holder);
        services_.pop_back();
        holder.reset();
    }
    std::erase(Alive(), this);
    // With A created before B and B current, destroying A leaves B current, while destroying B
    // falls back to A.
    if (self == this || self == nullptr)
        current = Alive().empty() ? nullptr : Alive().back();
    else
        current = self;
}

Runtime& Runtime::Current() {
    assert(current != nullptr && "no engine::Runtime is alive");
    return *current;
}

Runtime* Runtime::CurrentOrNull() { return current; }

void Runtime::MakeCurrent() { current = this; }

void Runtime::SetClock(std::shared_ptr<WallClock> clock) {
    // A null clock is ignored, so Clock() still has one to dereference.
    if (clock) clock_ = std::move(clock);
}

void Runtime::Step(double dt) {
    Runtime* before = current;
    current = this;
    // A negative dt counts as 0, yet the frame is still counted and its hooks run. With dt 0.02
    // and a time scale of 0.5, the unscaled delta is 0.02 and the scaled one 0.01.
    if (dt < 0.0) dt = 0.0;
    unscaledDeltaTime_ = static_cast<float>(dt);
    deltaTime_ = static_cast<float>(dt * timeScale_);
    unscaledTime_ += dt;
    scaledTime_ += dt * timeScale_;
    ++frameCount_;
    inFrame_ = true;
    // A depth and not a flag, since a hook may call Step itself; only the outermost call does the
    // clean-up below.
    ++hookDepth_;
    for (int p = 0; p < static_cast<int>(FramePhase::Count); ++p) {
        phase_ = static_cast<FramePhase>(p);
        auto& list = hooks_[p];
        // Hooks added earlier in this frame for this phase join it now (the
        // list is not being walked yet); those added for a phase that already
        // ran wait for the next frame.
        if (!pendingHooks_.empty()) MergePending(static_cast<FramePhase>(p));
        for (std::size_t i = 0; i < list.size(); ++i) {
            // Checked right before the call, so a hook removed by an earlier one in the same phase
            // no longer runs.
            if (!list[i].live) continue;
            list[i].call();
        }
    }
    --hookDepth_;
    if (hookDepth_ == 0) {
        for (auto& list : hooks_) std::erase_if(list, [](const Hook& h) { return !h.live; });
        for (auto& [phase, hook] : pendingHooks_)
            if (hook.live) InsertHook(hooks_[static_cast<int>(phase)], std::move(hook));
        pendingHooks_.clear();
    }
    inFrame_ = false;
    phase_ = FramePhase::Input;
    current = before ? before : this;
}

void Runtime::StepFrames(int frames, double dt) {
    for (int i = 0; i < frames; ++i) Step(dt);
}

int Runtime::AddPhaseHook(FramePhase phase, std::function<void()> hook, int order) {
    int token = nextToken_++;
    Hook entry{token, order, std::move(hook), true};
    if (hookDepth_ > 0)
        pendingHooks_.emplace_back(phase, std::move(entry));  // runs from the next frame on
    else
        InsertHook(hooks_[static_cast<int>(phase)], std::move(entry));
    return token;
}

void Runtime::InsertHook(std::vector<Hook>& list, Hook hook) {
    // upper_bound lands behind hooks of equal order, which keeps them in the order they were
    // added: a new 0 among orders 0, 0, 5 goes to index 2.
    auto at = std::upper_bound(list.begin(), list.end(), hook.order,
                               [](int o, const Hook& h) { return o < h.order; });
    list.insert(at, std::move(hook));
}

// Compacts pendingHooks_ in place: entries of this phase move to its list, or are discarded when
// no longer live, and the others slide down to `keep` in their old order.
void Runtime::MergePending(FramePhase phase) {
    auto& list = hooks_[static_cast<int>(phase)];
    auto keep = pendingHooks_.begin();
    for (auto it = pendingHooks_.begin(); it != pendingHooks_.end(); ++it) {
        if (it->first == phase) {
            if (it->second.live) InsertHook(list, std::move(it->second));
        } else {
            // An entry already in place is skipped, because moving it onto itself could lose its
            // std::function.
            if (keep != it) *keep = std::move(*it);
            ++keep;
        }
    }
    pendingHooks_.erase(keep, pendingHooks_.end());
}

void Runtime::AddShutdownHook(std::function<void()> hook) {
    shutdownHooks_.push_back(std::move(hook));
}

// Looks in both places, as the hook may still be pending. An unknown token changes nothing.
void Runtime::RemovePhaseHook(int token) {
    for (auto& list : hooks_)
        for (auto& hook : list)
            if (hook.token == token) hook.live = false;
    for (auto& [phase, hook] : pendingHooks_)
        if (hook.token == token) hook.live = false;
    if (hookDepth_ == 0)
        for (auto& list : hooks_) std::erase_if(list, [](const Hook& h) { return !h.live; });
}

}  // namespace engine
