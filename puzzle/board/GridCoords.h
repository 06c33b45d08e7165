#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

// A position on the board: ring 0 is the bottom ring, column + 1 the next
// column to the right. Plain arithmetic: + and - neither wrap nor clamp;
// wrapping a column is the grid's job (TowerGrid::NormalizeColumn), because
// only the grid knows its column count.
struct GridCoords {
    int32_t ring = 0;
    int32_t column = 0;

    static const GridCoords zero;

    constexpr GridCoords() = default;
    constexpr GridCoords(int32_t ringIndex, int32_t columnIndex)
        : ring(ringIndex), column(columnIndex) {}

    constexpr bool operator==(const GridCoords&) const = default;

    // "(ring,column)", as logs and saved-game dumps show it: "(3,5)".
    std::string ToString() const;
};

inline constexpr GridCoords GridCoords::zero{0, 0};

constexpr GridCoords operator+(const GridCoords& a, const GridCoords& b) {
    return GridCoords(a.ring + b.ring, a.column + b.column);
}
constexpr GridCoords operator-(const GridCoords& a, const GridCoords& b) {
    return GridCoords(a.ring - b.ring, a.column - b.column);
}

// Coordinates key the tower's overflow store and the rules' visited sets.
template <>
struct std::hash<GridCoords> {
    std::size_t operator()(const GridCoords& c) const noexcept {
        const uint64_t packed = (static_cast<uint64_t>(static_cast<uint32_t>(c.ring)) << 32) |
                                static_cast<uint32_t>(c.column);
        return std::hash<uint64_t>{}(packed);
    }
};
