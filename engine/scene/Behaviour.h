#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine {

// The callbacks the scene manager delivers by walking a list of the
// behaviours that have them: each frame's Update and LateUpdate, and the
// application's pause and focus changes. A behaviour whose class does not
// declare one is not on that list, so it costs nothing there.
enum class BehaviourCallback : uint8_t { Update, LateUpdate, ApplicationPause, ApplicationFocus };
inline constexpr std::size_t kBehaviourCallbackCount = 4;

namespace detail {
template <class T>
struct CallbacksOf;
}  // namespace detail

// A component with a life: the base of every scene component of the game.
//
// Callbacks, all run by the engine on the main thread:
//   Awake        once, when its object is first active in hierarchy (also
//                when the behaviour itself is disabled)
//   OnEnable     each time it becomes enabled and active in hierarchy
//   Start        once, in the frame's Start phase before its first Update
//                (only while enabled)
//   Update       every frame while enabled and active, after Start
//   LateUpdate   every frame after the routines and delayed calls
//   OnDisable    each time it stops being enabled and active in hierarchy
//                (disabled, deactivated, or destroyed while enabled)
//   OnDestroy    once, when destroyed, if it ever had its Awake
//   OnApplicationPause(paused)  when the app is paused or resumed, while
//                enabled and active
//   OnApplicationFocus(focused) when the app gains or loses focus, likewise
// Update and LateUpdate run in the order behaviours were added. Only
// behaviours whose class (or a class between it and Behaviour) declares a
// callback are visited for it: AddComponent reads that from the type, so a
// brick without Update adds nothing to a frame's Update phase. Once Destroy
// was called on it or its object, a behaviour gets no more Start, Update or
// LateUpdate; OnDisable and OnDestroy follow at the end of the frame.
//
// Routines and delayed calls started on a behaviour belong to it: they stop
// when its object is deactivated or it is destroyed. Disabling it (enabled =
// false) stops neither.
class Behaviour : public Component {
  public:
    bool Enabled() const { return enabled_; }
    // May be called in the constructor: a behaviour added disabled gets its
    // Awake but no OnEnable.
    void SetEnabled(bool enabled);
    // Enabled and active in hierarchy, with OnEnable delivered (true from
    // just before OnEnable until just before OnDisable).
    bool IsActiveAndEnabled() const { return enableDelivered_; }

    // Routines ------------------------------------------------------------

    // Runs the routine's first step at once, up to its first wait, and keeps
    // resuming it each frame. Refused (logged, invalid handle) when the
    // object is inactive in hierarchy or the behaviour is being destroyed.
    RoutineHandle StartCoroutine(Routine routine);
    // Stops a routine started on this behaviour; a routine started on
    // another behaviour is left alone.
    void StopCoroutine(const RoutineHandle& handle);
    // Stops every routine started on this behaviour, and only those.
    void StopAllCoroutines();

    // Delayed calls by name ---------------------------------------------------
    // The name is looked up among the methods registered with
    // RegisterInvokable; an unknown name logs an error and does nothing, as
    // does a call while the object is inactive in hierarchy. Delays are
    // scaled seconds, counted from the call; a call due in this frame runs
    // in its DelayedCalls phase (after the routines, before LateUpdate).

    void Invoke(std::string_view methodName, float time);
    // First call after `time`, then every `repeatRate` seconds (a rate of 0
    // or less calls once).
    void InvokeRepeating(std::string_view methodName, float time, float repeatRate);
    void CancelInvoke();
    void CancelInvoke(std::string_view methodName);
    bool IsInvoking() const;
    bool IsInvoking(std::string_view methodName) const;

  protected:
    Behaviour() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool paused) { (void)paused; }
    virtual void OnApplicationFocus(bool focused) { (void)focused; }

    // Makes `method` callable by name through Invoke; call it from the
    // constructor:  RegisterInvokable("Spawn", &Spawner::Spawn);
    template <class C>
    void RegisterInvokable(std::string name, void (C::*method)()) {
        static_assert(std::is_base_of_v<Behaviour, C>, "the method must belong to a behaviour");
        AddInvokable(std::move(name), static_cast<Method>(method));
    }

  private:
    friend class SceneManager;
    template <class T>
    friend struct detail::CallbacksOf;

    using Method = void (Behaviour::*)();
    struct Invokable {
        std::string name;
        Method method;
    };

    void AddInvokable(std::string name, Method method);
    int32_t FindInvokable(std::string_view name) const;
    void ScheduleInvoke(std::string_view methodName, float time, float repeatRate);
    static void CallInvokable(void* self, int32_t key);

    std::vector<Invokable> invokables_;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enableDelivered_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool destroyCalled_ = false;
    // Bit i set: on the scene manager's list for BehaviourCallback i, at
    // callbackSlot_[i]. Set when it is added (GameObject::AddComponent).
    uint8_t callbacks_ = 0;
    uint32_t callbackSlot_[kBehaviourCallbackCount] = {};
};

namespace detail {

// The BehaviourCallbacks that T may have its own version of, as bits, for
// GameObject::AddComponent. Looked up from here, a friend of Behaviour: the
// name finds Behaviour's own declaration, with Behaviour's member pointer
// type, exactly when no class from Behaviour down to T declares it. Any
// declaration on the way sets the bit: an override (public, or protected or
// private, which are not even reachable from here), an overload or another
// member of that name. So an overriding behaviour is never left out; at worst
// one that does not override is visited.
template <class T>
struct CallbacksOf {
    static constexpr bool kInheritsUpdate = requires {
        requires std::is_same_v<decltype(&T::Update), void (Behaviour::*)()>;
    };
    static constexpr bool kInheritsLateUpdate = requires {
        requires std::is_same_v<decltype(&T::LateUpdate), void (Behaviour::*)()>;
    };
    static constexpr bool kInheritsPause = requires {
        requires std::is_same_v<decltype(&T::OnApplicationPause), void (Behaviour::*)(bool)>;
    };
    static constexpr bool kInheritsFocus = requires {
        requires std::is_same_v<decltype(&T::OnApplicationFocus), void (Behaviour::*)(bool)>;
    };

    static constexpr uint8_t Bit(BehaviourCallback callback, bool inherited) {
        return inherited ? 0 : static_cast<uint8_t>(1u << static_cast<unsigned>(callback));
    }
    static constexpr uint8_t kMask =
        static_cast<uint8_t>(Bit(BehaviourCallback::Update, kInheritsUpdate) |
                             Bit(BehaviourCallback::LateUpdate, kInheritsLateUpdate) |
                             Bit(BehaviourCallback::ApplicationPause, kInheritsPause) |
                             Bit(BehaviourCallback::ApplicationFocus, kInheritsFocus));
};

}  // namespace detail

}  // namespace engine
