#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/WallClock.h"

namespace engine {

// The phases of one frame, run in this order by Runtime::Step:
//   Input         touches and keys of this frame are read
//   Start         pending Start calls of behaviours enabled since last frame
//   Update        Behaviour::Update
//   Routines      routines waiting for the next frame or a time resume
//   DelayedCalls  Invoke / InvokeRepeating calls that fall due
//   LateUpdate    Behaviour::LateUpdate
//   Tweens        tweens advance; then the camera rig's brains place the
//                 real cameras (engine/camera)
//   EndOfFrame    routines waiting for the end of the frame resume
//   Destroy       deferred destroys are carried out
//   Commit        stores commit what changed this frame; main-thread queue drains
enum class FramePhase : int {
    Input,
    Start,
    Update,
    Routines,
    DelayedCalls,
    LateUpdate,
    Tweens,
    EndOfFrame,
    Destroy,
    Commit,
    Count
};

// Frame times of the running runtime (the engine's Time).
class Time {
  public:
    // Scaled seconds of this frame (0 while the time scale is 0).
    static float DeltaTime();
    static float UnscaledDeltaTime();
    // Seconds since the runtime started, scaled and unscaled.
    static double ScaledTime();
    static double UnscaledTime();
    static float TimeScale();
    static void SetTimeScale(float scale);
    // Frames stepped so far; the first frame is 1.
    static int64_t FrameCount();
};

struct RuntimeOptions {
    // The clock the runtime reads; nullptr uses the machine's clock.
    std::shared_ptr<WallClock> wallClock;
    uint64_t randomSeed = 0x5eed;
};

// Owns one running game: its frame, its clock, and every piece of state that
// the game keeps "static" (scenes, the routine scheduler, the clock service,
// single instances). Creating a runtime makes it current; destroying it tears
// that state down, so two runtimes or two tests never share it.
class Runtime {
  public:
    explicit Runtime(RuntimeOptions options = {});
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // The runtime made current last (the newest alive one). Asserts if none.
    static Runtime& Current();
    static Runtime* CurrentOrNull();
    void MakeCurrent();

    // Runs one frame of `dt` unscaled seconds through every phase in order.
    void Step(double dt);
    void StepFrames(int frames, double dt);

    WallClock& Clock() const { return *clock_; }
    void SetClock(std::shared_ptr<WallClock> clock);

    float DeltaTime() const { return deltaTime_; }
    float UnscaledDeltaTime() const { return unscaledDeltaTime_; }
    double ScaledTime() const { return scaledTime_; }
    double UnscaledTime() const { return unscaledTime_; }
    float TimeScale() const { return timeScale_; }
    void SetTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }
    int64_t FrameCount() const { return frameCount_; }
    bool InFrame() const { return inFrame_; }
    FramePhase CurrentPhase() const { return phase_; }

    uint64_t RandomSeed() const { return seed_; }

    // Per-runtime state of type T, made on first use and destroyed with the
    // runtime, newest first. A T constructible from Runtime& is given this
    // runtime (so it never binds to whichever runtime happens to be current).
    template <class T>
    T& Service() {
        if (T* found = FindService<T>()) return *found;
        std::unique_ptr<Holder<T>> holder;
        if constexpr (std::is_constructible_v<T, Runtime&>)
            holder = std::make_unique<Holder<T>>(*this);
        else
            holder = std::make_unique<Holder<T>>();
        T& value = holder->value;
        services_.push_back({std::type_index(typeid(T)), std::move(holder)});
        return value;
    }
    template <class T>
    T* FindService() {
        for (auto& entry : services_)
            if (entry.type == std::type_index(typeid(T)))
                return &static_cast<Holder<T>*>(entry.holder.get())->value;
        return nullptr;
    }

    // Adds a call to a phase; calls of one phase run by ascending `order`,
    // then by the order they were added. Added while a frame runs, it joins
    // this frame when its phase is still to come (a store first opened in
    // Update commits in this frame's Commit), else the next frame. Returns a
    // token for RemovePhaseHook.
    int AddPhaseHook(FramePhase phase, std::function<void()> hook, int order = 0);
    void RemovePhaseHook(int token);

    // Called when the runtime is being destroyed, before any service is:
    // newest first, each once. Scenes tear down here, while every service
    // they may call during OnDisable/OnDestroy still exists.
    void AddShutdownHook(std::function<void()> hook);
    bool ShuttingDown() const { return shuttingDown_; }

  private:
    struct HolderBase {
        virtual ~HolderBase() = default;
    };
    template <class T>
    struct Holder final : HolderBase {
        template <class... A>
        explicit Holder(A&&... args) : value(std::forward<A>(args)...) {}
        T value;
    };
    struct ServiceEntry {
        std::type_index type;
        std::unique_ptr<HolderBase> holder;
    };
    struct Hook {
        int token;
        int order;
        std::function<void()> call;
        bool live;
    };

    static void InsertHook(std::vector<Hook>& list, Hook hook);
    void MergePending(FramePhase phase);

    std::shared_ptr<WallClock> clock_;
    uint64_t seed_;
    float deltaTime_ = 0.0f;
    float unscaledDeltaTime_ = 0.0f;
    double scaledTime_ = 0.0;
    double unscaledTime_ = 0.0;
    float timeScale_ = 1.0f;
    int64_t frameCount_ = 0;
    bool inFrame_ = false;
    FramePhase phase_ = FramePhase::Input;
    std::vector<ServiceEntry> services_;
    std::vector<Hook> hooks_[static_cast<int>(FramePhase::Count)];
    // Hooks added while a frame runs; merged at the end of the frame so the
    // lists being walked never reallocate under a running hook.
    std::vector<std::pair<FramePhase, Hook>> pendingHooks_;
    std::vector<std::function<void()>> shutdownHooks_;
    bool shuttingDown_ = false;
    int nextToken_ = 1;
    int hookDepth_ = 0;
};

}  // namespace engine
