/*
 * Pins down calls queued by method name: the frame they run in, their place between Update and
 * LateUpdate, and what cancels them. A small behaviour writes a line with the frame number for
 * each callback to a CallLog, and the tests step fixed frames and compare the lines they filter
 * out. Frames count from 1, so with 0.1 s frames a 0.3 s delay falls due in frame 3. The log is
 * declared before the runtime in each test because the behaviour keeps a bare pointer to it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/scene/Behaviour.h"
#include "tests/support/SceneTestKit.h"

namespace {

using testing_support::CallLog;
using testing_support::SceneRuntime;

// Registers two methods for calls by name; each logs the frame it ran in.
class Spawner : public engine::Behaviour {
  public:
    explicit Spawner(CallLog* log) : log_(log) {
        // Invoke finds a method through the string given here; a name that was not registered is
        // logged as an error and queues nothing.
        RegisterInvokable("Spawn", &Spawner::Spawn);
        RegisterInvokable("Tick", &Spawner::Tick);
    }
    std::function<void(Spawner&)> onSpawn;

  protected:
    void Update() override {
        log_->push_back("Update f" + std::to_string(engine::Time::FrameCount()));
    }
    void LateUpdate() override {
        log_->push_back("LateUpdate f" + std::to_string(engine::Time::FrameCount()));
    }

  private:
    void Spawn() {
        log_->push_back("Spawn f" + std::to_string(engine::Time::FrameCount()));
        if (onSpawn) onSpawn(*this);
    }
    void Tick() { log_->push_back("Tick f" + std::to_string(engine::Time::FrameCount())); }
    CallLog* log_;
};

// Keeps the lines that start with the prefix, in order. Searching backwards from position 0 can
// match only at the start, so "Update" would not pick up "LateUpdate" lines.
CallLog Only(const CallLog& log, const std::string& prefix) {
    CallLog out;
    for (const std::string& line : log)
        if (line.rfind(prefix, 0) == 0) out.push_back(line);
    return out;
}

TEST(Invoke, CallsByNameAfterScaledSecondsBetweenUpdateAndLateUpdate) {
    CallLog log;
    SceneRuntime rt;
    auto& spawner = rt.Spawn<Spawner>("spawner", &log);
    spawner.Invoke("Spawn", 0.3f);
    EXPECT_TRUE(spawner.IsInvoking("Spawn"));
    EXPECT_FALSE(spawner.IsInvoking("Tick"));
    rt.StepFrames(5, 0.1);
    EXPECT_FALSE(spawner.IsInvoking());
    EXPECT_EQ(Only(log, "Spawn"), CallLog{"Spawn f3"});
    const CallLog frame3{"Update f3", "Spawn f3", "LateUpdate f3"};
    // The search needs the three lines side by side, so a call made before Update or after
    // LateUpdate fails here even if its frame is right.
    EXPECT_NE(std::search(log.begin(), log.end(), frame3.begin(), frame3.end()), log.end());
}

TEST(Invoke, WithNoDelayFromUpdateRunsInTheSameFrame) {
    CallLog log;
    SceneRuntime rt;
    auto& spawner = rt.Spawn<Spawner>("spawner", &log);
    rt.Step();
    // Queued between frames 1 and 2, so a zero delay is already due when frame 2 makes its delayed
    // calls.
    spawner.Invoke("Spawn", 0.0f);
    rt.Step();
    spawner.onSpawn = [](Spawner& self) {
        self.onSpawn = nullptr;
        self.Invoke("Tick", 0.0f);  // from inside the pass: next frame
    };
    spawner.Invoke("Spawn", 0.0f);
    rt.Step();
    rt.Step();
    EXPECT_EQ(Only(log, "Spawn"), (CallLog{"Spawn f2", "Spawn f3"}));
    EXPECT_EQ(Only(log, "Tick"), CallLog{"Tick f4"});
}

TEST(Invoke, RepeatingKeepsItsRateUntilCancelled) {
    CallLog log;
    SceneRuntime rt;
    auto& spawner = rt.Spawn<Spawner>("spawner", &log);
    // Due at 0.2, 0.5 and 0.8 s, which are frames 2, 5 and 8 of the nine stepped.
    spawner.InvokeRepeating("Tick", 0.2f, 0.3f);
    spawner.Invoke("Spawn", 0.5f);
    rt.StepFrames(9, 0.1);
    EXPECT_EQ(Only(log, "Tick"), (CallLog{"Tick f2", "Tick f5", "Tick f8"}));
    spawner.CancelInvoke("Tick");
    EXPECT_FALSE(spawner.IsInvoking("Tick"));
    // Left running, the call would have come again in frames 11 and 14, so an unchanged count of
    // three shows the cancel held.
    rt.StepFrames(6, 0.1);
    EXPECT_EQ(Only(log, "Tick").size(), 3u);
    EXPECT_EQ(Only(log, "Spawn"), CallLog{"Spawn f5"});
}

TEST(Invoke, CancelInvokeWithoutANameCancelsAll) {
    CallLog log;
    SceneRuntime rt;
    auto& spawner = rt.Spawn<Spawner>("spawner", &log);
    spawner.InvokeRepeating("Tick", 0.1f, 0.1f);
    spawner.Invoke("Spawn", 0.2f);
    // No frame has run yet, and the five below cover both due times, so any line in the log means
    // a call survived.
    spawner.CancelInvoke();
    rt.StepFrames(5, 0.1);
    EXPECT_TRUE(Only(log, "Tick").empty());
    EXPECT_TRUE(Only(log, "Spawn").empty());
}

TEST(Invoke, FreezesAtTimeScaleZero) {
    CallLog log;
    SceneRuntime rt;
    auto& spawner = rt.Spawn<Spawner>("spawner", &log);
    rt.Runtime().SetTimeScale(0.0f);
    spawner.Invoke("Spawn", 0.2f);
    rt.StepFrames(10, 0.1);
    EXPECT_TRUE(Only(log, "Spawn").empty());
    rt.Runtime().SetTimeScale(1.0f);
    // The ten frozen frames raised the frame number but used up none of the delay. The full 0.2 s
    // passes in frames 11 and 12, hence "Spawn f12".
    rt.StepFrames(2, 0.1);
    EXPECT_EQ(Only(log, "Spawn"), CallLog{"Spawn f12"});
}

TEST(Invoke, DeactivationCancelsButDisablingDoesNot) {
    CallLog log;
    SceneRuntime rt;
    auto& spawner = rt.Spawn<Spawner>("spawner", &log);
    spawner.InvokeRepeating("Tick", 0.1f, 0.1f);
    spawner.SetEnabled(false);
    rt.StepFrames(2, 0.1);
    EXPECT_EQ(Only(log, "Tick").size(), 2u);
    spawner.GetGameObject().SetActive(false);
    EXPECT_FALSE(spawner.IsInvoking());
    // Reactivating does not queue the call again: the count stays at the two ticks made while the
    // behaviour was merely disabled.
    spawner.GetGameObject().SetActive(true);
    rt.StepFrames(2, 0.1);
    EXPECT_EQ(Only(log, "Tick").size(), 2u);
}

TEST(Invoke, UnknownNameLogsAnErrorAndDoesNothing) {
    CallLog log;
    SceneRuntime rt;
    engine::LogCapture capture;
    auto& spawner = rt.Spawn<Spawner>("spawner", &log);
    spawner.Invoke("Explode", 0.0f);
    spawner.InvokeRepeating("Explode", 0.0f, 1.0f);
    EXPECT_FALSE(spawner.IsInvoking());
    EXPECT_FALSE(spawner.IsInvoking("Explode"));
    EXPECT_EQ(
        capture.CountContaining(engine::LogType::Error, "'Explode' is not an invokable method"), 2);
}

TEST(Invoke, DestroyedOwnerIsNeverCalled) {
    CallLog log;
    SceneRuntime rt;
    auto& spawner = rt.Spawn<Spawner>("spawner", &log);
    spawner.InvokeRepeating("Tick", 0.0f, 0.1f);
    // The zero delay would have made the first call in frame 1. The spawner reference dangles from
    // here on, so the rest of the test reads only the log.
    engine::DestroyImmediate(&spawner.GetGameObject());
    rt.StepFrames(3, 0.1);
    EXPECT_TRUE(Only(log, "Tick").empty());
}

}  // namespace
