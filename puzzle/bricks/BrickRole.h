#pragma once

#include <cstdint>

// Where a brick on the board came from.
enum class BrickRole : int32_t {
    // Placed by the level, or put into the grid by a rule without an object
    // of its own.
    Goal = 0,
    // Came with one of the player's pieces.
    Drop = 1,
};
