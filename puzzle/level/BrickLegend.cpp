/*
 * Tests whether a string can serve as a grid code.
 */
#include "puzzle/level/BrickLegend.h"

std::string BrickCode::Problem(const BrickCode& entry) {
    // Size is tested first, so code[0] exists when read.
    const bool valid = entry.code.size() == 1 && entry.code[0] > ' ' && entry.code[0] < 0x7f &&
                       entry.code[0] != '.';
    if (valid) return {};
    return "a code is one printable ASCII character other than \".\" and \" \", found \"" +
           entry.code + "\"";
}
