#include "gameflow/panels/KV_TutorialType.h"

#include <cmath>
#include <cstddef>

namespace Kelvane::UI {

namespace {
const std::string kNoSprite;
}

const std::string& KV_TutorialType::GetSprite(float time) const {
    if (sprites.empty()) return kNoSprite;
    // With no frames at all the remainder is NaN and no sum reaches it.
    const float frame = std::fmod(fps * time, totFrames);
    float sum = 0.0f;
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        if (i < frames.size()) sum += frames[i];
        if (sum >= frame) return sprites[i];
    }
    return sprites.front();
}

void KV_TutorialType::UpdateTotFrames() {
    totFrames = 0.0f;
    for (const float count : frames) totFrames += count;
}

}  // namespace Kelvane::UI
