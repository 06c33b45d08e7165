#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class HandlerList;

namespace detail {

// The link between one handler list and the connections into it. The list
// makes it on its first Connect and clears `list` when it dies, so a
// connection that outlives its list finds nothing to remove; when the list is
// moved, `list` follows it. Shared by the connections, so making a connection
// costs a reference count, never an allocation of its own.
struct ConnectionAnchor {
    void* list = nullptr;
    void (*remove)(void* list, std::uint64_t id) = nullptr;
    bool (*contains)(const void* list, std::uint64_t id) = nullptr;
};

}  // namespace detail

// One handler entry added by Connect on a handler list (a Signal, a Callback,
// an event asset). Dropping the connection - Reset, destruction, or moving
// another connection into it - removes exactly that entry: never an equal
// handler added by someone else, never again once it is gone. It follows the
// list's rules while a raise is running: an entry removed before its turn is
// not called by that raise. A connection whose list has died, or whose entry
// was removed another way (Unregister, Clear), is inert.
class [[nodiscard]] Connection {
  public:
    Connection() = default;
    ~Connection() { Reset(); }

    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    Connection(Connection&& other) noexcept
        : anchor_(std::move(other.anchor_)), id_(std::exchange(other.id_, 0)) {}
    Connection& operator=(Connection&& other) noexcept {
        if (this != &other) {
            Reset();
            anchor_ = std::move(other.anchor_);
            id_ = std::exchange(other.id_, 0);
        }
        return *this;
    }

    // Removes the entry, if its list still holds it, and empties the
    // connection.
    void Reset() {
        if (!anchor_) return;
        std::shared_ptr<detail::ConnectionAnchor> anchor = std::move(anchor_);
        if (anchor->list != nullptr) anchor->remove(anchor->list, id_);
    }

    // Empties the connection and leaves the entry in its list, for whoever
    // removes it by equality later (or never).
    void Release() { anchor_.reset(); }

    // True while the entry is in a live list.
    bool Connected() const {
        return anchor_ && anchor_->list != nullptr && anchor_->contains(anchor_->list, id_);
    }
    explicit operator bool() const { return Connected(); }

  private:
    template <class... Args>
    friend class HandlerList;

    Connection(std::shared_ptr<detail::ConnectionAnchor> anchor, std::uint64_t id)
        : anchor_(std::move(anchor)), id_(id) {}

    std::shared_ptr<detail::ConnectionAnchor> anchor_;
    std::uint64_t id_ = 0;
};

// The connections a component holds while it listens: made in OnEnable (or
// Start), dropped together in OnDisable (or OnDestroy), and dropped by the
// destructor in any case, so no handler outlives its owner. Keeps its storage
// when cleared, so enabling again allocates nothing here.
class Connections {
  public:
    Connections() = default;
    ~Connections() { Clear(); }
    Connections(const Connections&) = delete;
    Connections& operator=(const Connections&) = delete;

    // Keeps `connection`; an empty one (an event that was missing) is
    // dropped at once.
    void Add(Connection connection) {
        if (connection.Connected()) items_.push_back(std::move(connection));
    }
    Connections& operator+=(Connection connection) {
        Add(std::move(connection));
        return *this;
    }

    // Drops every connection, the latest first.
    void Clear() {
        while (!items_.empty()) items_.pop_back();
    }

    std::size_t Count() const { return items_.size(); }
    bool Empty() const { return items_.empty(); }

  private:
    std::vector<Connection> items_;
};

}  // namespace engine
