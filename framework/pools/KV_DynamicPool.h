#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace Kelvane {

namespace detail {

template <class T>
struct IsEngineRef : std::false_type {};
template <class T>
struct IsEngineRef<engine::Ref<T>> : std::true_type {};

// Whether a pooled entry still stands for a live object. Pools of Refs learn
// here that an object was destroyed behind their back; plain values are
// always live.
template <class T>
bool PoolEntryPresent(const T& entry) {
    if constexpr (IsEngineRef<T>::value)
        return static_cast<bool>(entry);
    else if constexpr (std::is_pointer_v<T>)
        return entry != nullptr;
    else
        return true;
}

}  // namespace detail

// A bounded store of objects handed out and taken back, so that play never
// creates or destroys what it can reuse. The pool owns every object it made
// (active or not); a caller of Get only borrows one until it recycles it.
//
// Returned objects are reused last-in first-out. When the pool owns
// `capacity` objects and none is free, Get takes over the object handed out
// longest ago (its borrower is not told) unless
// AllowRecyclingActiveObjectsWhenFull is off; then Get reports Failed and
// returns none. Pools whose borrowers must never lose an object while using
// it switch take-over off and handle Failed.
//
// T is a small handle (an engine::Ref, a pointer or a value) compared with
// ==; a default T is "none". An engine::Ref (or pointer) entry whose object
// was destroyed elsewhere is dropped silently the next time the pool looks
// at it: it is never handed out, never counted and never destroyed again.
//
// Get, Recycle and the counts allocate nothing once the lists have grown to
// the pool's size; membership tests are linear in the list sizes.
template <class T>
class KV_DynamicPool {
  public:
    enum class GetResult : int32_t {
        NewObjectCreated = 0,
        InactiveRecycled = 1,
        ActiveRecycled = 2,
        Failed = 3,
    };

    using CreateFunction = std::function<T()>;
    using ObjectAction = std::function<void(const T&)>;

    // Makes min(capacity, backlog) objects in advance, each run through
    // `onRecycle` as if it had been returned. A negative capacity leaves the
    // pool unusable (logged): Get fails and everything else does nothing.
    // `destroyFunction` is required; `onGet` and `onRecycle` may be empty.
    KV_DynamicPool(int32_t capacity, int32_t backlog, CreateFunction createFunction,
                   ObjectAction destroyFunction, ObjectAction onGet = {},
                   ObjectAction onRecycle = {}) {
        allowRecyclingActiveObjectsWhenFull_ = true;
        if (capacity < 0) {
            engine::Log::Error("KV_DynamicPool: capacity " + std::to_string(capacity) +
                               " is negative; the pool cannot hand out objects");
            return;
        }
        usable_ = true;
        capacity_ = capacity;
        createFunction_ = std::move(createFunction);
        destroyFunction_ = std::move(destroyFunction);
        onGet_ = std::move(onGet);
        onRecycle_ = std::move(onRecycle);
        const int32_t made = std::min(capacity, std::max<int32_t>(backlog, 0));
        for (int32_t i = 0; i < made; ++i) {
            T object = createFunction_ ? createFunction_() : T{};
            if (!detail::PoolEntryPresent(object)) continue;
            inactives_.push_back(object);
            if (onRecycle_) onRecycle_(object);
        }
    }

    KV_DynamicPool(const KV_DynamicPool&) = delete;
    KV_DynamicPool& operator=(const KV_DynamicPool&) = delete;
    KV_DynamicPool(KV_DynamicPool&&) = default;
    KV_DynamicPool& operator=(KV_DynamicPool&&) = default;

    T Get() {
        GetResult ignored;
        return Get(ignored);
    }

    // A returned object first (the last returned), else a new one while the
    // pool owns fewer than `capacity`, else the oldest handed-out object when
    // take-over is allowed, else none with Failed. A create function that
    // gives no live object (a null Ref or pointer) also yields Failed, with
    // nothing added.
    T Get(GetResult& result) {
        result = GetResult::Failed;
        if (!usable_) return T{};
        DropDestroyed();
        T object{};
        if (!inactives_.empty()) {
            object = inactives_.back();
            inactives_.pop_back();
            result = GetResult::InactiveRecycled;
        } else if (Count() < capacity_) {
            object = createFunction_ ? createFunction_() : T{};
            if (!detail::PoolEntryPresent(object)) return T{};
            result = GetResult::NewObjectCreated;
        } else if (allowRecyclingActiveObjectsWhenFull_ && !actives_.empty()) {
            object = actives_.front();
            actives_.erase(actives_.begin());
            result = GetResult::ActiveRecycled;
        } else {
            return T{};
        }
        actives_.push_back(object);
        if (onGet_) onGet_(object);
        return object;
    }

    // Takes back a handed-out object; anything else (not the pool's, already
    // returned) is ignored.
    void Recycle(const T& object) {
        auto it = std::find(actives_.begin(), actives_.end(), object);
        if (it == actives_.end()) return;
        T entry = *it;
        actives_.erase(it);
        if (!detail::PoolEntryPresent(entry)) return;
        inactives_.push_back(entry);
        if (onRecycle_) onRecycle_(entry);
    }

    // Returns every handed-out object, newest first.
    void RecycleAll() {
        while (!actives_.empty()) Recycle(actives_.back());
    }

    // Disposes of one object the pool owns, handed out or not; anything else
    // is ignored.
    void Remove(const T& object) {
        if (Forget(inactives_, object)) return;
        Forget(actives_, object);
    }

    // Disposes of every object: handed-out ones newest first, then the
    // returned ones from the top of the stack down. No recycle action runs.
    void Clear() {
        DisposeAll(actives_);
        DisposeAll(inactives_);
    }

    // Objects owned now (handed out plus returned).
    int32_t Count() const { return ActivesCount() + InactivesCount(); }
    int32_t ActivesCount() const { return Present(actives_); }
    int32_t InactivesCount() const { return Present(inactives_); }
    int32_t Capacity() const { return capacity_; }
    bool IsFull() const { return Count() == capacity_; }
    // False for a pool made with a negative capacity.
    bool IsUsable() const { return usable_; }

    // A copy of the handed-out objects, oldest first.
    std::vector<T> Actives() const {
        std::vector<T> copy;
        copy.reserve(actives_.size());
        for (const T& entry : actives_)
            if (detail::PoolEntryPresent(entry)) copy.push_back(entry);
        return copy;
    }

    bool AllowRecyclingActiveObjectsWhenFull() const {
        return allowRecyclingActiveObjectsWhenFull_;
    }
    void SetAllowRecyclingActiveObjectsWhenFull(bool allow) {
        allowRecyclingActiveObjectsWhenFull_ = allow;
    }

  private:
    static int32_t Present(const std::vector<T>& list) {
        if constexpr (detail::IsEngineRef<T>::value || std::is_pointer_v<T>) {
            return static_cast<int32_t>(std::count_if(
                list.begin(), list.end(), [](const T& e) { return detail::PoolEntryPresent(e); }));
        } else {
            return static_cast<int32_t>(list.size());
        }
    }

    // Entries whose objects were destroyed elsewhere leave without a destroy
    // call: there is nothing left to dispose of.
    void DropDestroyed() {
        if constexpr (detail::IsEngineRef<T>::value || std::is_pointer_v<T>) {
            const auto gone = [](const T& e) { return !detail::PoolEntryPresent(e); };
            std::erase_if(actives_, gone);
            std::erase_if(inactives_, gone);
        }
    }

    // The destroy function may call back into the pool (through a borrower's
    // callback), so the entry is looked up again before it is erased.
    bool Forget(std::vector<T>& list, const T& object) {
        if (std::find(list.begin(), list.end(), object) == list.end()) return false;
        T entry = object;
        if (detail::PoolEntryPresent(entry) && destroyFunction_) destroyFunction_(entry);
        auto again = std::find(list.begin(), list.end(), entry);
        if (again != list.end()) list.erase(again);
        return true;
    }

    void DisposeAll(std::vector<T>& list) {
        std::vector<T> taken;
        taken.swap(list);
        for (auto it = taken.rbegin(); it != taken.rend(); ++it)
            if (detail::PoolEntryPresent(*it) && destroyFunction_) destroyFunction_(*it);
        // Keep the grown buffer when nothing was added meanwhile.
        if (list.empty()) {
            taken.clear();
            list.swap(taken);
        }
    }

    int32_t capacity_ = 0;
    CreateFunction createFunction_;
    ObjectAction destroyFunction_;
    ObjectAction onGet_;
    ObjectAction onRecycle_;
    std::vector<T> actives_;
    std::vector<T> inactives_;
    bool allowRecyclingActiveObjectsWhenFull_ = true;
    bool usable_ = false;
};

}  // namespace Kelvane
