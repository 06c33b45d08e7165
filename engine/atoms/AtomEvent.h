#pragma once

#include <cstddef>
#include <type_traits>
#include <utility>

#include "engine/assets/Asset.h"
#include "engine/core/Connection.h"
#include "engine/core/Delegate.h"
#include "engine/core/Object.h"

namespace engine {

// The handler type of an event of T. Values reach handlers by const
// reference, so a text or object value is never copied per handler; a handler
// written to take the value by copy (`void OnScore(int)`) binds all the same.
template <class T>
struct AtomHandlerOf {
    using type = Delegate<const T&>;
};
template <>
struct AtomHandlerOf<void> {
    using type = Delegate<>;
};
template <class T>
using AtomHandler = typename AtomHandlerOf<T>::type;

// The editor-bound callback list that forwards raises of an event of T
// (a listener's onRaise): Callback<const T&>, or Callback<> for void.
template <class T>
struct AtomCallbackOf {
    using type = Callback<const T&>;
};
template <>
struct AtomCallbackOf<void> {
    using type = Callback<>;
};
template <class T>
using AtomCallback = typename AtomCallbackOf<T>::type;

// The parameter type of a raise with a value. For void it names a type that
// is never used, so generic code can declare `Raise(AtomValueArg<T>)` and
// constrain it away for the void event.
struct NoAtomValue {};
template <class T>
using AtomValueArg = const std::conditional_t<std::is_void_v<T>, NoAtomValue, T>&;

// What every event asset shares: handlers that take no value, and the raise
// without a value. Game code hardly ever holds this type; it is the common
// root so that "any event" can be heard without caring about its value.
//
// Dispatch is synchronous and in registration order. A handler registered
// during a raise is not called by that raise; one unregistered during a raise
// (or whose connection is dropped then) is not called if it has not run yet
// (HandlerList's rules).
//
// Connect is Register that gives the connection removing that very entry: a
// component that listens while enabled keeps it instead of remembering which
// event it registered on. It is inert once the event is destroyed.
class AtomEventBase : public Asset {
  public:
    using NoValueHandler = Delegate<>;

    using Asset::Asset;
    ~AtomEventBase() override = default;

    void Register(NoValueHandler handler) { noValueHandlers_.Add(std::move(handler)); }
    Connection Connect(NoValueHandler handler) {
        return noValueHandlers_.Connect(std::move(handler));
    }
    // Removes the latest registered handler equal to `handler` (same target,
    // same operation); does nothing when there is none.
    void Unregister(const NoValueHandler& handler) { noValueHandlers_.Remove(handler); }
    bool IsRegistered(const NoValueHandler& handler) const {
        return noValueHandlers_.Contains(handler);
    }

    // Calls the handlers that take no value. Overridable: a derived event (a
    // child event, for one) may raise other events around it.
    virtual void Raise() { RaiseNoValueHandlers(); }

    // Drops every handler (value handlers too, in the typed events).
    virtual void UnregisterAll() { noValueHandlers_.Clear(); }
    virtual std::size_t HandlerCount() const { return noValueHandlers_.Count(); }

  protected:
    // The non-virtual part of every raise: typed raises call it too, so a
    // derived event's override of Raise() never runs twice for one raise.
    void RaiseNoValueHandlers() { noValueHandlers_.Invoke(); }

  private:
    HandlerList<> noValueHandlers_;
};

// An event asset carrying a value of T.
//
// Raise(item) calls the handlers without a value first, then the value
// handlers with `item`. Raise() calls only the handlers without a value: a
// value handler is never called with a made-up value.
//
// `item` is passed on by reference for the whole raise: a caller that raises
// from storage which a handler may change or free must raise a copy.
template <class T>
class AtomEvent : public AtomEventBase {
  public:
    using ValueType = T;
    using Handler = AtomHandler<T>;

    using AtomEventBase::AtomEventBase;

    using AtomEventBase::Connect;
    using AtomEventBase::IsRegistered;
    using AtomEventBase::Raise;
    using AtomEventBase::Register;
    using AtomEventBase::Unregister;

    void Register(Handler handler) { handlers_.Add(std::move(handler)); }
    Connection Connect(Handler handler) { return handlers_.Connect(std::move(handler)); }
    void Unregister(const Handler& handler) { handlers_.Remove(handler); }
    bool IsRegistered(const Handler& handler) const { return handlers_.Contains(handler); }

    // Register<&Hud::OnScore>(this): a value handler when the method takes
    // the value, else a handler without a value.
    template <auto Method, class C>
    void Register(C* object) {
        if constexpr (std::is_invocable_v<decltype(Method), C*, const T&>)
            Register(Handler::template Member<Method>(object));
        else
            Register(NoValueHandler::template Member<Method>(object));
    }
    template <auto Method, class C>
    void Unregister(C* object) {
        if constexpr (std::is_invocable_v<decltype(Method), C*, const T&>)
            Unregister(Handler::template Member<Method>(object));
        else
            Unregister(NoValueHandler::template Member<Method>(object));
    }
    template <auto Method, class C>
    Connection Connect(C* object) {
        if constexpr (std::is_invocable_v<decltype(Method), C*, const T&>)
            return Connect(Handler::template Member<Method>(object));
        else
            return Connect(NoValueHandler::template Member<Method>(object));
    }

    // Not virtual on purpose: an event that hides it (a child event) is
    // raised with its own behaviour only through its own type.
    void Raise(const T& item) {
        RaiseNoValueHandlers();
        handlers_.Invoke(item);
    }

    void UnregisterAll() override {
        AtomEventBase::UnregisterAll();
        handlers_.Clear();
    }
    std::size_t HandlerCount() const override {
        return AtomEventBase::HandlerCount() + handlers_.Count();
    }

  private:
    HandlerList<const T&> handlers_;
};

// The event without a value (the void event): its only handlers are the
// ones without a value.
template <>
class AtomEvent<void> : public AtomEventBase {
  public:
    using ValueType = void;
    using Handler = AtomHandler<void>;

    using AtomEventBase::AtomEventBase;

    template <auto Method, class C>
    void Register(C* object) {
        Register(Handler::template Member<Method>(object));
    }
    template <auto Method, class C>
    void Unregister(C* object) {
        Unregister(Handler::template Member<Method>(object));
    }
    template <auto Method, class C>
    Connection Connect(C* object) {
        return Connect(Handler::template Member<Method>(object));
    }
    using AtomEventBase::Connect;
    using AtomEventBase::Register;
    using AtomEventBase::Unregister;
};

using VoidEvent = AtomEvent<void>;

// Connects `object`'s Method to the event `event` names, or gives an empty
// connection when that event is missing (unset or destroyed): what a
// component does for each event field it hears while enabled.
template <auto Method, class E, class C>
Connection ConnectIfPresent(const Ref<E>& event, C* object) {
    if (E* target = event.Get()) return target->template Connect<Method>(object);
    return {};
}

}  // namespace engine
