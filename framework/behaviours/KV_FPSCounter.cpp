#include "framework/behaviours/KV_FPSCounter.h"

#include <cstddef>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/text/Culture.h"
#include "engine/text/NumberFormat.h"
#include "engine/ui/Graphic.h"

namespace Kelvane::Utility {

void KV_FPSCounter::Start() {
    if (bufferLength < 1) bufferLength = 1;
    buffer_.assign(static_cast<std::size_t>(bufferLength), 0.0f);
    counter_ = 0;
}

void KV_FPSCounter::Update() {
    if (t_ > refreshTime) {
        ShowMean();
        t_ = 0.0f;
    }
    const float dt = engine::Time::UnscaledDeltaTime();
    t_ += dt;
    // A frame that took no time has no rate; it would turn the mean into
    // infinity until it left the buffer.
    if (dt <= 0.0f || buffer_.empty()) return;
    buffer_[static_cast<std::size_t>(counter_)] = 1.0f / dt;
    counter_ = (counter_ + 1) % static_cast<int32_t>(buffer_.size());
}

void KV_FPSCounter::ShowMean() {
    engine::ui::Text* label = fpsText.Get();
    if (label == nullptr || buffer_.empty()) return;
    double sum = 0.0;
    for (float sample : buffer_) sum += sample;
    const auto mean = static_cast<float>(sum / static_cast<double>(buffer_.size()));
    // Written straight into the label's string, which keeps its storage.
    std::string& text = label->text;
    text.clear();
    engine::AppendNumber(text, mean, "0", engine::CurrentCulture());
    text += " fps";
}

}  // namespace Kelvane::Utility
