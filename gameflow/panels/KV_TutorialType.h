#pragma once

#include <string>
#include <vector>

#include "engine/assets/Asset.h"

namespace Kelvane::UI {

// An animated tutorial hint: a text and a flip-book of sprites, each shown
// for its number of frames at `fps` frames a second, looping. Authored in
// content, where `frames` must give one count (0 or more) per sprite;
// `totFrames` is their sum, worked out when the asset is loaded.
class KV_TutorialType : public engine::Asset {
  public:
    std::string text;
    float fps = 60.0f;
    // Sprite names, in play order.
    std::vector<std::string> sprites;
    std::vector<float> frames;
    float totFrames = 0.0f;

    const std::string& GetText() const { return text; }
    // The sprite the flip-book shows `time` seconds after it started: the
    // first whose running sum of frames reaches the frame the time falls on
    // (looping every totFrames frames), else the first sprite. An empty name
    // when there are no sprites. A sprite without a frame count counts 0.
    const std::string& GetSprite(float time) const;

    // Sums `frames` into totFrames; loading does it, and so must code that
    // changes `frames` afterwards.
    void UpdateTotFrames();
    void OnLoad() override { UpdateTotFrames(); }
};

}  // namespace Kelvane::UI
