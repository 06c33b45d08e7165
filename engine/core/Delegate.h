#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Connection.h"

namespace engine {

// A handler: a target and an operation. Member and free handlers compare
// equal when they name the same target and the same operation, so one can be
// removed by building it again; nobody has to keep the registered object.
// A lambda handler is its own closure (see Lambda).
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

    // Calls a callable, stored once. Its identity is that stored closure:
    // copies of the delegate share it and compare equal, while a delegate
    // made again - even from the same lambda expression with the same
    // captures - is another handler. So removing one never removes another
    // owner's closure; to remove it by equality, keep a copy (or keep its
    // Connection). `owner` is only reported by Key().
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
    // The target is the object for a member handler, the stored closure for
    // a lambda and null for a free function.
    bool operator==(const Delegate& other) const {
        return target_ == other.target_ && thunk_ == other.thunk_;
    }

    // The object a member handler calls, or the owner a lambda was made for.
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
//  - a handler removed during an invoke (by Remove, Clear or dropping its
//    Connection) is not called if it had not run yet;
//  - nested invokes see the same rules.
// Steady-state Invoke allocates nothing.
//
// A copy holds the same handlers, but the connections made on the original
// still remove only the original's entries; a moved list takes its entries'
// connections along.
template <class... Args>
class HandlerList {
  public:
    using Handler = Delegate<Args...>;

    HandlerList() = default;
    HandlerList(const HandlerList& other) { CopyLiveFrom(other); }
    HandlerList& operator=(const HandlerList& other) {
        if (this != &other) {
            Detach();
            entries_.clear();
            dead_ = 0;
            CopyLiveFrom(other);
        }
        return *this;
    }
    HandlerList(HandlerList&& other) noexcept { TakeFrom(other); }
    HandlerList& operator=(HandlerList&& other) noexcept {
        if (this != &other) {
            Detach();
            TakeFrom(other);
        }
        return *this;
    }
    ~HandlerList() { Detach(); }

    void Add(Handler handler) {
        if (!handler) return;
        Push(std::move(handler));
    }

    // Adds `handler` and gives the connection that removes this very entry.
    // The first connection of a list makes the link its connections share;
    // later ones allocate nothing beyond the entry itself.
    Connection Connect(Handler handler) {
        if (!handler) return {};
        const std::uint64_t id = Push(std::move(handler));
        if (!anchor_)
            anchor_ = std::make_shared<detail::ConnectionAnchor>(
                detail::ConnectionAnchor{this, &RemoveEntry, &ContainsEntry});
        return Connection(anchor_, id);
    }

    // Removes the most recently added handler equal to `handler`.
    bool Remove(const Handler& handler) {
        for (std::size_t i = entries_.size(); i-- > 0;) {
            Entry& e = entries_[i];
            if (e.live && e.handler == handler) {
                Kill(e);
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
    // `id` grows with every add and entries are only ever appended, so the
    // entries stay sorted by id, dead ones included.
    struct Entry {
        Handler handler;
        std::uint64_t id;
        bool live;
    };

    std::uint64_t Push(Handler handler) {
        const std::uint64_t id = ++lastId_;
        entries_.push_back(Entry{std::move(handler), id, true});
        return id;
    }

    void Kill(Entry& e) {
        e.live = false;
        ++dead_;
        Compact();
    }

    // The position of the live entry `id`, or the end when it is gone.
    std::size_t FindLive(std::uint64_t id) const {
        auto it = std::lower_bound(entries_.begin(), entries_.end(), id,
                                   [](const Entry& e, std::uint64_t v) { return e.id < v; });
        if (it == entries_.end() || it->id != id || !it->live) return entries_.size();
        return static_cast<std::size_t>(it - entries_.begin());
    }

    static void RemoveEntry(void* list, std::uint64_t id) {
        auto* self = static_cast<HandlerList*>(list);
        const std::size_t i = self->FindLive(id);
        if (i != self->entries_.size()) self->Kill(self->entries_[i]);
    }
    static bool ContainsEntry(const void* list, std::uint64_t id) {
        const auto* self = static_cast<const HandlerList*>(list);
        return self->FindLive(id) != self->entries_.size();
    }

    // Cuts the connections loose: they become inert.
    void Detach() {
        if (anchor_) anchor_->list = nullptr;
        anchor_.reset();
    }

    void CopyLiveFrom(const HandlerList& other) {
        entries_.reserve(other.Count());
        for (const Entry& e : other.entries_)
            if (e.live) entries_.push_back(e);
        lastId_ = other.lastId_;
    }

    void TakeFrom(HandlerList& other) {
        entries_ = std::move(other.entries_);
        dead_ = std::exchange(other.dead_, 0);
        lastId_ = other.lastId_;
        anchor_ = std::move(other.anchor_);
        if (anchor_) anchor_->list = this;
        other.entries_.clear();
    }

    void Compact() {
        if (depth_ != 0 || dead_ == 0) return;
        std::erase_if(entries_, [](const Entry& e) { return !e.live; });
        dead_ = 0;
    }

    std::vector<Entry> entries_;
    std::size_t dead_ = 0;
    std::uint64_t lastId_ = 0;
    std::shared_ptr<detail::ConnectionAnchor> anchor_;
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
    requires(!std::is_same_v<std::decay_t<F>, Handler>) void AddListener(F&& callable) {
        list_.Add(Handler::Lambda(this, std::forward<F>(callable)));
    }
    // AddListener that gives the connection removing this very listener.
    Connection Connect(Handler handler) { return list_.Connect(std::move(handler)); }
    template <class F>
    requires(!std::is_same_v<std::decay_t<F>, Handler>) Connection Connect(F&& callable) {
        return list_.Connect(Handler::Lambda(this, std::forward<F>(callable)));
    }
    void RemoveListener(const Handler& handler) { list_.Remove(handler); }
    void RemoveAllListeners() { list_.Clear(); }
    void Invoke(Args... args) { list_.Invoke(std::forward<Args>(args)...); }
    std::size_t Count() const { return list_.Count(); }

  private:
    HandlerList<Args...> list_;
};

}  // namespace engine
