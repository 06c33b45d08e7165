/*
 * Formats a coordinate as text, ring first and without spaces.
 */
#include "puzzle/board/GridCoords.h"

std::string GridCoords::ToString() const {
    return "(" + std::to_string(ring) + "," + std::to_string(column) + ")";
}
