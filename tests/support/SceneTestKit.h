#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "tests/support/TestRuntime.h"

namespace testing_support {

// A TestRuntime with a ready scene manager: an empty active scene to put
// objects in, stepped by hand like any TestRuntime.
//
//     SceneRuntime rt;
//     auto& spinner = rt.Spawn<Spinner>("spinner");   // Awake + OnEnable ran
//     rt.Step();                                      // Start, Update, ...
class SceneRuntime : public TestRuntime {
  public:
    explicit SceneRuntime(uint64_t seed = 1234);

    engine::SceneManager& Scenes() { return engine::SceneManager::Current(); }

    // A new object in the active scene, or as the last child of `parent`.
    engine::GameObject& MakeObject(std::string name = "Object",
                                   engine::Transform* parent = nullptr);

    // A new object holding a new T (built from `args`); returns the T.
    template <class T, class... Args>
    T& Spawn(std::string name = "Object", Args&&... args) {
        return MakeObject(std::move(name)).AddComponent<T>(std::forward<Args>(args)...);
    }
    template <class T, class... Args>
    T& SpawnUnder(engine::Transform& parent, std::string name = "Object", Args&&... args) {
        return MakeObject(std::move(name), &parent).AddComponent<T>(std::forward<Args>(args)...);
    }
};

// Callbacks in the order they arrived, as "<label>.<Callback>" lines.
using CallLog = std::vector<std::string>;

// A behaviour that writes each of its callbacks to a CallLog, for tests of
// callback order. Give each probe a distinct label, and declare the log
// before the runtime: tearing the runtime down writes OnDisable / OnDestroy.
class LifecycleProbe : public engine::Behaviour {
  public:
    LifecycleProbe(CallLog& log, std::string label, bool startEnabled = true)
        : log_(&log), label_(std::move(label)) {
        SetEnabled(startEnabled);
    }

    const std::string& Label() const { return label_; }
    int Updates() const { return updates_; }

  protected:
    void Awake() override { Write("Awake"); }
    void OnEnable() override { Write("OnEnable"); }
    void Start() override { Write("Start"); }
    void Update() override {
        ++updates_;
        Write("Update");
    }
    void LateUpdate() override { Write("LateUpdate"); }
    void OnDisable() override { Write("OnDisable"); }
    void OnDestroy() override { Write("OnDestroy"); }
    void OnApplicationPause(bool paused) override { Write(paused ? "Pause" : "Resume"); }
    void OnApplicationFocus(bool focused) override { Write(focused ? "Focus" : "Blur"); }

    void Write(const char* callback) { log_->push_back(label_ + "." + callback); }

  private:
    CallLog* log_;
    std::string label_;
    int updates_ = 0;
};

}  // namespace testing_support
