#pragma once

#include <cstdint>

namespace engine {

// A set of the 32 object layers as bits: bit n set means layer n is in it.
struct LayerMask {
    int32_t value = 0;

    constexpr LayerMask() = default;
    constexpr LayerMask(int32_t value_) : value(value_) {}

    // The mask of one layer; layers outside 0 to 31 give the empty mask.
    static constexpr LayerMask OfLayer(int32_t layer) {
        return layer >= 0 && layer < 32
                   ? LayerMask(static_cast<int32_t>(static_cast<uint32_t>(1) << layer))
                   : LayerMask();
    }

    constexpr bool operator==(const LayerMask&) const = default;
};

}  // namespace engine
