#pragma once

#include <cstdint>

#include "engine/atoms/AtomEvent.h"
#include "engine/atoms/AtomEventInstancer.h"
#include "engine/atoms/AtomVariable.h"
#include "engine/atoms/AtomVariableInstancer.h"
#include "engine/core/Object.h"

namespace engine {

// Which field an AtomEventReference reads.
enum class AtomEventReferenceUsage : int32_t {
    Event = 0,              // an event asset
    EventInstancer = 1,     // an event instancer's per-scene event
    Variable = 2,           // a shared variable's Changed event
    VariableInstancer = 3,  // a variable instancer's copy's Changed event
};

// A serialisable pointer to "some event of T": an event asset, a per-scene
// event, or the change event of a variable or per-scene variable. Event()
// gives the event, or nullptr when the picked field is missing (unset or
// destroyed) or `usage` is out of range. Holds no handlers itself.
template <class T>
struct AtomEventReference {
    AtomEventReferenceUsage usage = AtomEventReferenceUsage::Event;
    Ref<AtomEvent<T>> event;
    Ref<AtomEventInstancer<T>> eventInstancer;
    Ref<AtomVariable<T>> variable;
    Ref<AtomVariableInstancer<T>> variableInstancer;

    AtomEventReference() = default;
    AtomEventReference(const AtomEventReference&) = default;
    AtomEventReference& operator=(const AtomEventReference&) = default;
    virtual ~AtomEventReference() = default;

    static AtomEventReference To(AtomEvent<T>& target) {
        AtomEventReference r;
        r.event = Ref<AtomEvent<T>>(target);
        return r;
    }
    static AtomEventReference To(AtomEventInstancer<T>& target) {
        AtomEventReference r;
        r.usage = AtomEventReferenceUsage::EventInstancer;
        r.eventInstancer = Ref<AtomEventInstancer<T>>(target);
        return r;
    }
    static AtomEventReference ChangedOf(AtomVariable<T>& target) {
        AtomEventReference r;
        r.usage = AtomEventReferenceUsage::Variable;
        r.variable = Ref<AtomVariable<T>>(target);
        return r;
    }
    static AtomEventReference ChangedOf(AtomVariableInstancer<T>& target) {
        AtomEventReference r;
        r.usage = AtomEventReferenceUsage::VariableInstancer;
        r.variableInstancer = Ref<AtomVariableInstancer<T>>(target);
        return r;
    }

    virtual AtomEvent<T>* Event() const {
        switch (usage) {
            case AtomEventReferenceUsage::Event:
                return event.Get();
            case AtomEventReferenceUsage::EventInstancer:
                if (AtomEventInstancer<T>* i = eventInstancer.Get()) return i->Event();
                return nullptr;
            case AtomEventReferenceUsage::Variable:
                if (AtomVariable<T>* v = variable.Get()) return &v->Changed();
                return nullptr;
            case AtomEventReferenceUsage::VariableInstancer:
                if (AtomVariableInstancer<T>* i = variableInstancer.Get()) return &i->Changed();
                return nullptr;
            default:
                return nullptr;
        }
    }
};

// The void form: there are no variables without a value, so only the event
// and event-instancer usages exist.
template <>
struct AtomEventReference<void> {
    AtomEventReferenceUsage usage = AtomEventReferenceUsage::Event;
    Ref<AtomEvent<void>> event;
    Ref<AtomEventInstancer<void>> eventInstancer;

    AtomEventReference() = default;
    AtomEventReference(const AtomEventReference&) = default;
    AtomEventReference& operator=(const AtomEventReference&) = default;
    virtual ~AtomEventReference() = default;

    static AtomEventReference To(AtomEvent<void>& target) {
        AtomEventReference r;
        r.event = Ref<AtomEvent<void>>(target);
        return r;
    }
    static AtomEventReference To(AtomEventInstancer<void>& target) {
        AtomEventReference r;
        r.usage = AtomEventReferenceUsage::EventInstancer;
        r.eventInstancer = Ref<AtomEventInstancer<void>>(target);
        return r;
    }

    virtual AtomEvent<void>* Event() const {
        switch (usage) {
            case AtomEventReferenceUsage::Event:
                return event.Get();
            case AtomEventReferenceUsage::EventInstancer:
                if (AtomEventInstancer<void>* i = eventInstancer.Get()) return i->Event();
                return nullptr;
            default:
                return nullptr;
        }
    }
};

}  // namespace engine
