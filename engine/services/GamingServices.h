#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The platform's gaming-services layer, which the in-app store needs up
// before it starts. Main thread.
class GamingServices {
  public:
    enum class State { Uninitialized, Initializing, Initialized };
    // Called once an initialisation ends: `error` is empty on success.
    using Done = std::function<void(std::string_view error)>;

    virtual ~GamingServices() = default;

    virtual State GetState() const = 0;
    // Starts bringing the layer up for `environmentName` ("production");
    // `done` is called once, on the main thread, inside the call at the
    // earliest. A failed start leaves the layer Uninitialized, so it can be
    // started again.
    virtual void Initialize(std::string environmentName, Done done) = 0;
    // Called once every frame by the runtime while installed.
    virtual void Update() {}

    // The current runtime's layer: the one installed last, else a
    // FakeGamingServices made on first use.
    static GamingServices& Current();
    static void Install(std::shared_ptr<GamingServices> services);
};

// The stand-in of the gaming-services layer: it comes up a number of frames
// after it is asked (1 by default, as the real one never answers inside the
// call), can be told to fail, and records the environment of every call.
class FakeGamingServices final : public GamingServices {
  public:
    State GetState() const override { return state_; }
    void Initialize(std::string environmentName, Done done) override;
    void Update() override;

    // 0 answers inside Initialize.
    void SetDelayFrames(int frames) { delayFrames_ = frames < 0 ? 0 : frames; }
    // The next `count` initialisations fail with `error`.
    void FailInitializations(int count, std::string error);
    // Up at once, as when another part of the game started it earlier.
    void SetInitialized() { state_ = State::Initialized; }

    const std::vector<std::string>& Calls() const { return calls_; }

  private:
    void Finish();

    State state_ = State::Uninitialized;
    std::vector<std::string> calls_;
    Done done_;
    int64_t dueFrame_ = 0;
    int delayFrames_ = 1;
    int failures_ = 0;
    std::string error_;
};

}  // namespace engine
