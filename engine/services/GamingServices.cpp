/*
 * Keeps the runtime's gaming-services layer and plays through a start of the fake one. A hook on
 * the Update phase passes frames to the layer in the slot. In the fake, Initialize records the
 * call and sets a due frame, Update waits for that frame, and Finish settles the state before it
 * calls back.
 */
#include "engine/services/GamingServices.h"

#include <utility>

#include "engine/core/Runtime.h"

namespace engine {

namespace {

// The runtime's installed gaming-services layer, given its frames.
struct GamingServicesSlot {
    explicit GamingServicesSlot(Runtime& runtime) {
        // The hook holds this slot's address but reads the pointer each frame, so a layer
        // installed later gets its frames without another hook.
        runtime.AddPhaseHook(FramePhase::Update, [this] {
            if (services) services->Update();
        });
    }
    std::shared_ptr<GamingServices> services;
};

}  // namespace

GamingServices& GamingServices::Current() {
    GamingServicesSlot& slot = Runtime::Current().Service<GamingServicesSlot>();
    if (!slot.services) slot.services = std::make_shared<FakeGamingServices>();
    return *slot.services;
}

void GamingServices::Install(std::shared_ptr<GamingServices> services) {
    Runtime::Current().Service<GamingServicesSlot>().services = std::move(services);
}

void FakeGamingServices::Initialize(std::string environmentName, Done done) {
    calls_.push_back(std::move(environmentName));
    if (state_ == State::Initialized) {
        if (done) done({});
        return;
    }
    // A second start while one runs hears the same end.
    if (state_ == State::Initializing && done_) {
        Done first = std::move(done_);
        done_ = [first = std::move(first), done = std::move(done)](std::string_view error) {
            first(error);
            if (done) done(error);
        };
        return;
    }
    state_ = State::Initializing;
    done_ = std::move(done);
    dueFrame_ = Time::FrameCount() + delayFrames_;
    if (delayFrames_ == 0) Finish();
}

void FakeGamingServices::Update() {
    if (state_ == State::Initializing && Time::FrameCount() >= dueFrame_) Finish();
}

void FakeGamingServices::FailInitializations(int count, std::string error) {
    failures_ = count;
    error_ = std::move(error);
}

void FakeGamingServices::Finish() {
    std::string error;
    if (failures_ > 0) {
        --failures_;
        // An empty error means success to the callback, so a failure without a text needs this
        // one.
        error = error_.empty() ? "The gaming services could not start" : error_;
        state_ = State::Uninitialized;
    } else {
        state_ = State::Initialized;
    }
    // Moved out and cleared before the call, because the callback may call Initialize again and
    // store a new one here.
    Done done = std::move(done_);
    done_ = nullptr;
    if (done) done(error);
}

}  // namespace engine
