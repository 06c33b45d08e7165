#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"

namespace engine::ui {
class Text;
}

namespace Kelvane::Utility {

// A debug label of the frame rate: the mean of the last `bufferLength`
// frames' rates, shown as "60 fps" and refreshed every `refreshTime`
// seconds. It measures real frames (unscaled time), so a paused game still
// shows how fast it draws.
class KV_FPSCounter : public engine::Behaviour {
  public:
    engine::Ref<engine::ui::Text> fpsText;
    float refreshTime = 0.1f;
    // Samples averaged; at least 1 is kept.
    int32_t bufferLength = 10;

    KV_FPSCounter() = default;

  protected:
    void Start() override;
    void Update() override;

  private:
    void ShowMean();

    // Seconds since the label was last refreshed.
    float t_ = 0.0f;
    std::vector<float> buffer_;
    // The slot the next sample goes to.
    int32_t counter_ = 0;
};

}  // namespace Kelvane::Utility
