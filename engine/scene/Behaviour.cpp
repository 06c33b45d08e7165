/*
 * Turns a behaviour's public calls into requests to the scene manager's routine and delayed-call
 * schedulers, filed under its InstanceId so that stopping, cancelling and querying concern its own
 * entries. A delayed call travels as an integer key, the method's index in invokables_, which
 * CallInvokable turns back into a method when the call is due. The schedulers are reached through
 * the game object's scene, so the behaviour must have been added to an object first.
 */
#include "engine/scene/Behaviour.h"

#include <cassert>
#include <string>

#include "engine/core/Log.h"
#include "engine/routine/DelayedCallScheduler.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

namespace engine {

namespace {

SceneManager& ManagerOf(const Behaviour& b) { return b.GetGameObject().GetScene().Manager(); }

}  // namespace

void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    // Stored before the sync, so code run by it already reads the new value.
    enabled_ = enabled;
    // Before it is added (in its constructor) there is nothing to deliver.
    if (gameObject_ != nullptr) ManagerOf(*this).SyncBehaviour(*this);
}

RoutineHandle Behaviour::StartCoroutine(Routine routine) {
    GameObject& go = GetGameObject();
    if (!go.ActiveInHierarchy() || go.destroying_ || destroying_ || destroyCalled_) {
        Log::Error("Routine not started: '" + go.Name() + "' is inactive or being destroyed");
        return {};
    }
    return ManagerOf(*this).routines_->Start(InstanceId(), std::move(routine));
}

void Behaviour::StopCoroutine(const RoutineHandle& handle) {
    RoutineScheduler& routines = *ManagerOf(*this).routines_;
    // Stop gets only the handle and cannot tell who asks, so the owner is compared here first.
    if (routines.OwnerOf(handle) == InstanceId()) routines.Stop(handle);
}

void Behaviour::StopAllCoroutines() { ManagerOf(*this).routines_->StopAll(InstanceId()); }

void Behaviour::AddInvokable(std::string name, Method method) {
    // FindInvokable returns the first match, so a second method under the same name could never be
    // reached.
    assert(FindInvokable(name) < 0 && "an invokable method name is registered twice");
    // Appending leaves earlier indices unchanged, so keys already scheduled still mean the same
    // method.
    invokables_.push_back(Invokable{std::move(name), method});
}

// Gives the index used as the scheduler key: with "Spawn" and then "Fire" registered, "Fire" gives
// 1 and an unregistered name gives -1.
int32_t Behaviour::FindInvokable(std::string_view name) const {
    for (std::size_t i = 0; i < invokables_.size(); ++i)
        if (invokables_[i].name == name) return static_cast<int32_t>(i);
    return -1;
}

void Behaviour::ScheduleInvoke(std::string_view methodName, float time, float repeatRate) {
    GameObject& go = GetGameObject();
    const int32_t key = FindInvokable(methodName);
    if (key < 0) {
        Log::Error("Invoke: '" + std::string(methodName) + "' is not an invokable method of '" +
                   go.Name() + "'");
        return;
    }
    if (!go.ActiveInHierarchy() || go.destroying_ || destroying_ || destroyCalled_) {
        Log::Error("Invoke of '" + std::string(methodName) + "' ignored: '" + go.Name() +
                   "' is inactive or being destroyed");
        return;
    }
    // `this` is passed as a Behaviour*, the exact type CallInvokable casts the void* back to.
    ManagerOf(*this).calls_->Schedule(InstanceId(), key, this, &Behaviour::CallInvokable, time,
                                      repeatRate);
}

void Behaviour::Invoke(std::string_view methodName, float time) {
    ScheduleInvoke(methodName, time, 0.0f);
}

void Behaviour::InvokeRepeating(std::string_view methodName, float time, float repeatRate) {
    ScheduleInvoke(methodName, time, repeatRate);
}

void Behaviour::CancelInvoke() { ManagerOf(*this).calls_->Cancel(InstanceId()); }

void Behaviour::CancelInvoke(std::string_view methodName) {
    const int32_t key = FindInvokable(methodName);
    // An unknown name is ignored without a log, and -1 never reaches the scheduler as a key.
    if (key >= 0) ManagerOf(*this).calls_->Cancel(InstanceId(), key);
}

bool Behaviour::IsInvoking() const { return ManagerOf(*this).calls_->IsScheduled(InstanceId()); }

bool Behaviour::IsInvoking(std::string_view methodName) const {
    const int32_t key = FindInvokable(methodName);
    return key >= 0 && ManagerOf(*this).calls_->IsScheduled(InstanceId(), key);
}

void Behaviour::CallInvokable(void* self, int32_t key) {
    auto* behaviour = static_cast<Behaviour*>(self);
    // Copied out first, so the method may itself register invokables and make the vector
    // reallocate.
    const Method method = behaviour->invokables_[static_cast<std::size_t>(key)].method;
    (behaviour->*method)();
}

}  // namespace engine
