#pragma once

#include <cstdint>
#include <string>

#include "engine/assets/Asset.h"

// A template of the board's pooled objects as content: what kind of object
// a pool hands out. The app makes a prefab of every template asset, named
// after it, so the brick and effect pools name their template by the
// asset's name:
//  - Brick: a plain brick (mesh holder, renderer, BrickInstance); the
//    landing preview's ghosts are plain bricks too.
//  - ExplosiveBrick: a brick with the light its countdown drives.
//  - DrillBrick: a brick with the body that turns as it drills.
//  - Burst: a one-shot particle effect (a destroyed brick's burst, a hard
//    brick's chips) with `fragments` child systems that take the brick's
//    colour; it hands itself back to its pool once it has played out.
class BrickTemplateAsset : public engine::Asset {
  public:
    enum class Form : int32_t { Brick = 0, ExplosiveBrick = 1, DrillBrick = 2, Burst = 3 };

    Form form = Form::Brick;
    // For bursts: the tinted child systems, the seconds of emission and the
    // seconds a particle lives.
    int32_t fragments = 0;
    float duration = 0.3f;
    float lifetime = 0.8f;

    // Why the authored values cannot be used, or empty when they can.
    static std::string Problem(const BrickTemplateAsset& asset);
};
