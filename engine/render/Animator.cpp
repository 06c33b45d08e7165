/*
 * Stores animator parameters in one flat list keyed by hashed name, and records the state last
 * requested. Setters go through FindOrAdd, which creates an entry on first write; getters and
 * ResetTrigger only look, so a read never grows the list. Play and CrossFade share EnterState and
 * differ in how they fill the start time and the fade length.
 */
#include "engine/render/Animator.h"

namespace engine {

int32_t Animator::StringToHash(std::string_view name) {
    uint32_t hash = 2166136261u;
    for (char c : name) {
        // Through uint8_t, a byte above 127 hashes the same whether char is signed or not.
        hash ^= static_cast<uint8_t>(c);
        hash *= 16777619u;
    }
    return static_cast<int32_t>(hash);
}

const Animator::Parameter* Animator::Find(int32_t id) const {
    for (const Parameter& p : parameters_)
        if (p.id == id) return &p;
    return nullptr;
}

Animator::Parameter& Animator::FindOrAdd(int32_t id) {
    for (Parameter& p : parameters_)
        if (p.id == id) return p;
    // One entry holds every kind of value, so a bool and a float under one id do not disturb each
    // other. Adding may reallocate the list, so references from earlier calls must not be kept.
    return parameters_.emplace_back(Parameter{id, false, false, 0.0f, 0, 0});
}

void Animator::SetTrigger(int32_t id) {
    Parameter& p = FindOrAdd(id);
    p.trigger = true;
    // ResetTrigger leaves this count alone: set, reset, set reads 2.
    ++p.setCount;
}

void Animator::ResetTrigger(int32_t id) {
    for (Parameter& p : parameters_)
        if (p.id == id) p.trigger = false;
}

bool Animator::IsTriggerSet(int32_t id) const {
    const Parameter* p = Find(id);
    return p != nullptr && p->trigger;
}

int32_t Animator::TriggerSetCount(int32_t id) const {
    const Parameter* p = Find(id);
    return p != nullptr ? p->setCount : 0;
}

void Animator::SetBool(int32_t id, bool value) { FindOrAdd(id).boolValue = value; }
bool Animator::GetBool(int32_t id) const {
    const Parameter* p = Find(id);
    return p != nullptr && p->boolValue;
}

void Animator::SetFloat(int32_t id, float value) { FindOrAdd(id).floatValue = value; }
float Animator::GetFloat(int32_t id) const {
    const Parameter* p = Find(id);
    return p != nullptr ? p->floatValue : 0.0f;
}

void Animator::SetInteger(int32_t id, int32_t value) { FindOrAdd(id).intValue = value; }
int32_t Animator::GetInteger(int32_t id) const {
    const Parameter* p = Find(id);
    return p != nullptr ? p->intValue : 0;
}

void Animator::EnterState(std::string_view stateName) {
    stateName_.assign(stateName.data(), stateName.size());
    stateHash_ = StringToHash(stateName);
}

void Animator::Play(std::string_view stateName, float normalizedTime) {
    EnterState(stateName);
    stateStartTime_ = normalizedTime;
    transitionDuration_ = 0.0f;
}

void Animator::CrossFade(std::string_view stateName, float normalizedTransitionDuration) {
    EnterState(stateName);
    stateStartTime_ = 0.0f;
    transitionDuration_ = normalizedTransitionDuration;
}

}  // namespace engine
