#pragma once

#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/core/Object.h"
#include "puzzle/bricks/BrickType.h"

// One code of a hand-written level grid: the character that stands for a
// brick kind. "." and " " always stand for an empty cell and cannot be codes.
struct BrickCode {
    std::string code;
    engine::Ref<BrickType> brick;

    // Why this cannot be a code, or empty when it can: a code is one
    // printable ASCII character other than ".".
    static std::string Problem(const BrickCode& entry);
    // The one character of a valid code.
    char Character() const { return code.empty() ? '\0' : code.front(); }
};

// Codes shared by the levels that name this legend; a level's own codes
// win over the legend's for the same character.
class BrickLegend : public engine::Asset {
  public:
    std::vector<BrickCode> codes;
};
