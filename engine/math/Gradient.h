#pragma once

#include <utility>
#include <vector>

#include "engine/math/Color.h"

namespace engine {

// One colour stop of a gradient; `time` in [0, 1]. The alpha of `color` is
// not used: alpha comes from the alpha keys.
struct GradientColorKey {
    Color color;
    float time = 0.0f;
};

struct GradientAlphaKey {
    float alpha = 1.0f;
    float time = 0.0f;
};

// A colour ramp over [0, 1] made of colour keys and alpha keys, blended
// linearly between neighbouring keys and held flat before the first and
// after the last. Keys may be given in any order. A gradient without colour
// keys evaluates to white, one without alpha keys to opaque.
struct Gradient {
    std::vector<GradientColorKey> colorKeys;
    std::vector<GradientAlphaKey> alphaKeys;

    Gradient() = default;
    Gradient(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas)
        : colorKeys(std::move(colors)), alphaKeys(std::move(alphas)) {}

    void SetKeys(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas) {
        colorKeys = std::move(colors);
        alphaKeys = std::move(alphas);
    }

    Color Evaluate(float time) const {
        Color result = Color::white;
        if (!colorKeys.empty()) {
            const GradientColorKey* below = nullptr;
            const GradientColorKey* above = nullptr;
            for (const GradientColorKey& key : colorKeys) {
                if (key.time <= time && (below == nullptr || key.time > below->time)) below = &key;
                if (key.time >= time && (above == nullptr || key.time < above->time)) above = &key;
            }
            Color c;
            if (below == nullptr)
                c = above->color;
            else if (above == nullptr || above->time == below->time)
                c = below->color;
            else
                c = Color::Lerp(below->color, above->color,
                                (time - below->time) / (above->time - below->time));
            result = Color(c.r, c.g, c.b, 1.0f);
        }
        if (!alphaKeys.empty()) {
            const GradientAlphaKey* below = nullptr;
            const GradientAlphaKey* above = nullptr;
            for (const GradientAlphaKey& key : alphaKeys) {
                if (key.time <= time && (below == nullptr || key.time > below->time)) below = &key;
                if (key.time >= time && (above == nullptr || key.time < above->time)) above = &key;
            }
            if (below == nullptr)
                result.a = above->alpha;
            else if (above == nullptr || above->time == below->time)
                result.a = below->alpha;
            else
                result.a = Mathf::Lerp(below->alpha, above->alpha,
                                       (time - below->time) / (above->time - below->time));
        }
        return result;
    }
};

}  // namespace engine
