#pragma once

#include <type_traits>

namespace engine {

// The zero value of T (0, false, empty text, a null object), as a lasting
// object so readers can hand out a reference to it when their source is
// missing.
template <class T>
const T& AtomZeroValue() {
    static const T zero{};
    return zero;
}

// Equality used by variables to decide whether a write is a change. Plain ==,
// except that NaN equals NaN: writing NaN twice is not two changes.
template <class T>
bool AtomValueEquals(const T& a, const T& b) {
    if constexpr (std::is_floating_point_v<T>) {
        return a == b || (a != a && b != b);
    } else {
        return a == b;
    }
}

// The new and the previous value of a variable, carried by its
// changed-with-history event.
template <class T>
struct AtomPair {
    T Item1{};  // the new value
    T Item2{};  // the value before the change

    bool operator==(const AtomPair& other) const {
        return AtomValueEquals(Item1, other.Item1) && AtomValueEquals(Item2, other.Item2);
    }
};

}  // namespace engine
