#include "puzzle/bricks/BrickTemplateAsset.h"

#include <cmath>

std::string BrickTemplateAsset::Problem(const BrickTemplateAsset& asset) {
    if (asset.fragments < 0 || asset.fragments > 16)
        return "fragments must be from 0 to 16, found " + std::to_string(asset.fragments);
    // A burst that never ends would never go back to its pool.
    if (!std::isfinite(asset.duration) || asset.duration < 0.0f)
        return "duration must be a number of seconds of 0 or more";
    if (!std::isfinite(asset.lifetime) || asset.lifetime < 0.0f)
        return "lifetime must be a number of seconds of 0 or more";
    return {};
}
