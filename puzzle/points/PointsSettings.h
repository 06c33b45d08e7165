#pragma once

#include <cstdint>
#include <string>

#include "engine/assets/Asset.h"

// How the level's points and the points bar count: a ring is worth
// `ringBonus` to both, each further ring of the same turn `comboBonus` more;
// the bar gives a bonus piece once it holds `barCapacity`; finishing within
// the level's target moves is worth `targetMovesPoints`, `targetMovesPoints
// Diminisher` fewer for every move beyond. Shared by the points manager and
// the points-bar rule.
class PointsSettings : public engine::Asset {
  public:
    using engine::Asset::Asset;

    int32_t barCapacity = 150;
    int32_t ringBonus = 5;
    int32_t comboBonus = 2;
    int32_t targetMovesPoints = 100;
    int32_t targetMovesPointsDiminisher = 5;

    // Why authored settings cannot be used, or empty when they can: a bar
    // must hold at least one point, or it would be full from the start and
    // give a piece on every turn.
    std::string Problem() const;
};
