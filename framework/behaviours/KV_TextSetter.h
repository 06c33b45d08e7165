#pragma once

#include <string>

#include "engine/atoms/Atoms.h"
#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"

namespace engine::ui {
class Text;
}

namespace Kelvane::UI {

// Writes a number into a label as `prefix` followed by the number in
// `format` (a .NET number format, "0" for a whole number) in the device
// culture: the variable's value before the first frame, then whatever the
// scene binds SetValue to (the variable's change event, say).
class KV_TextSetter : public engine::Behaviour {
  public:
    // May be missing: then only SetValue(v) writes.
    engine::Ref<engine::FloatVariable> value;
    engine::Ref<engine::ui::Text> text;
    std::string prefix;
    std::string format = "0";

    KV_TextSetter() = default;

    // Writes the variable's value, when there is a variable.
    void SetValue();
    void SetValue(float v);

  protected:
    void Start() override;
};

}  // namespace Kelvane::UI
