#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

// A handler: a target and an operation. Two delegates compare equal when they
// name the same target and the same operation, so a handler can be removed by
// building it again; nobody has to keep the registered object.
template <class... Args>
class Delegate {
public:
    using Thunk = void (*)(void* target, Args... args);

    Delegate() = default;

    // Calls `object->Method(args...)`; equal to any other delegate made from
    // the same object and method.
    template <auto Method, class C>
    static Delegate Member(C* object) {
        Delegate d;
        d.key_ = object;
        d.target_ = const_cast<std::remove_const_t<C>*>(object);
        d.thunk_ = &MemberThunk<Method, std::remove_const_t<C>>;
        return d;
    }

    // Calls a free function; equal to any other delegate of the same function.
    template <auto Function>
    static Delegate Free() {
        Delegate d;
        d.key_ = nullptr;
        d.thunk_ = &FreeThunk<Function>;
        return d;
    }

    // Calls a callable. Identity is the owner plus the callable's type (one
    // lambda expression is one type), so the same lambda expression built
    // again for the same owner removes the first one.
    template <class F>
    static Delegate Lambda(const void* owner, F&& callable) {
        using Fn = std::decay_t<F>;
        Delegate d;
        auto state = std::make_shared<Fn>(std::forward<F>(callable));
        d.key_ = owner;
        d.target_ = state.get();
        d.thunk_ = &LambdaThunk<Fn>;
        d.state_ = std::move(state);
        return d;
    }

    void operator()(Args... args) const { thunk_(target_, std::forward<Args>(args)...); }
    explicit operator bool() const { return thunk_ != nullptr; }
    bool operator==(const Delegate& other) const {
        return key_ == other.key_ && thunk_ == other.thunk_;
    }

    const void* Key() const { return key_; }

private:
    template <class... A>
    friend class HandlerList;

    template <auto Method, class C>
    static void MemberThunk(void* target, Args... args) {
        (static_cast<C*>(target)->*Method)(std::forward<Args>(args)...);
    }
    template <auto Function>
    static void FreeThunk(void*, Args... args) {
        Function(std::forward<Args>(args)...);
    }
    template <class Fn>
    static void LambdaThunk(void* target, Args... args) {
        (*static_cast<Fn*>(target))(std::forward<Args>(args)...);
    }

    const void* key_ = nullptr;
    void* target_ = nullptr;
    Thunk thunk_ = nullptr;
    std::shared_ptr<void> state_;
};

// An ordered list of handlers called synchronously by Invoke, in the order
// they were added. Safe to change while it is being invoked:
//  - a handler added during an invoke is not called by that invoke;
//  - a handler removed during an invoke is not called if it had not run yet;
//  - nested invokes see the same rules.
// Steady-state Invoke allocates nothing.
template <class... Args>
class HandlerList {
public:
    using Handler = Delegate<Args...>;

    void Add(Handler handler) {
        if (!handler) return;
        entries_.push_back(Entry{std::move(handler), true});
    }

    // Removes the most recently added handler equal to `handler`.
    bool Remove(const Handler& handler) {
        for (std::size_t i = entries_.size(); i-- > 0;) {
            Entry& e = entries_[i];
            if (e.live && e.handler == handler) {
                e.live = false;
                ++dead_;
                Compact();
                return true;
            }
        }
        return false;
    }

    bool Contains(const Handler& handler) const {
        for (const Entry& e : entries_)
            if (e.live && e.handler == handler) return true;
        return false;
    }

    void Clear() {
        for (Entry& e : entries_)
            if (e.live) {
                e.live = false;
                ++dead_;
            }
        Compact();
    }

    std::size_t Count() const { return entries_.size() - dead_; }
    bool Empty() const { return Count() == 0; }

    void Invoke(Args... args) {
        ++depth_;
        const std::size_t n = entries_.size();
        for (std::size_t i = 0; i < n; ++i) {
            if (!entries_[i].live) continue;
            // Copy what the call needs: the vector may grow during the call.
            void* target = entries_[i].handler.target_;
            auto thunk = entries_[i].handler.thunk_;
            thunk(target, args...);
        }
        --depth_;
        Compact();
    }

    HandlerList& operator+=(Handler handler) {
        Add(std::move(handler));
        return *this;
    }
    HandlerList& operator-=(const Handler& handler) {
        Remove(handler);
        return *this;
    }

private:
    struct Entry {
        Handler handler;
        bool live;
    };

    void Compact() {
        if (depth_ != 0 || dead_ == 0) return;
        std::erase_if(entries_, [](const Entry& e) { return !e.live; });
        dead_ = 0;
    }

    std::vector<Entry> entries_;
    std::size_t dead_ = 0;
    int depth_ = 0;
};

// A plain multicast event of code (a C#-style event or static event).
template <class... Args>
using Signal = HandlerList<Args...>;

// A callback list bound by scene builders (the editor-bound listener list of
// a component). Same dispatch rules as HandlerList.
template <class... Args>
class Callback {
public:
    using Handler = Delegate<Args...>;

    void AddListener(Handler handler) { list_.Add(std::move(handler)); }
    // Binds a callable owned by nobody in particular (scene wiring).
    template <class F>
        requires(!std::is_same_v<std::decay_t<F>, Handler>)
    void AddListener(F&& callable) {
        list_.Add(Handler::Lambda(this, std::forward<F>(callable)));
    }
    void RemoveListener(const Handler& handler) { list_.Remove(handler); }
    void RemoveAllListeners() { list_.Clear(); }
    void Invoke(Args... args) { list_.Invoke(std::forward<Args>(args)...); }
    std::size_t Count() const { return list_.Count(); }

private:
    HandlerList<Args...> list_;
};

}  // namespace engine
