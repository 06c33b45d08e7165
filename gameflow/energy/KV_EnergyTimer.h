#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Graphic.h"
#include "gameflow/energy/KV_EnergyManager.h"

namespace Kelvane::Economy {

// The countdown to the next unit of energy, as text: beforeText, the parts
// of the time left that `format` asks for, afterText. Hidden while the
// energy is full or the manager is fetching the time. Rebuilds its text
// every frame into one reused string.
class KV_EnergyTimer : public engine::Behaviour {
  public:
    // Flags; Hours and Minutes join with ":", and so do Minutes and Seconds,
    // Seconds and Decimals (hundredths).
    enum class Format : int32_t { Days = 1, Hours = 2, Minutes = 4, Seconds = 8, Decimals = 16 };

    engine::Ref<KV_EnergyManager> manager;
    engine::Ref<engine::ui::Text> timerText;
    std::string beforeText;
    std::string afterText;
    Format format{};

    // The text for `timeLeft` (a span below zero reads as zero).
    void BuildText(engine::TimeSpan timeLeft, std::string& out) const;

  protected:
    void Update() override;

  private:
    bool Has(Format flag) const {
        return (static_cast<int32_t>(format) & static_cast<int32_t>(flag)) != 0;
    }
    // Writes the element's enabled state only when it changes.
    void Show(engine::ui::Text& text, bool shown);

    std::string buffer_;
};

}  // namespace Kelvane::Economy
