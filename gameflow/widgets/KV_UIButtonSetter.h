#pragma once

#include <cstdint>
#include <string>

#include "engine/atoms/Atoms.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace Kelvane::Utility {
class KV_UtilityAnimations;
}

namespace Kelvane::UI {

// What scene events change on a button: its text, font, picture, colour,
// state sprites and whether it can be used. Scene builders bind these
// operations to events (a price label follows a shared int, a lock follows a
// shared bool). Each element is found the first time it is needed when it
// is not set: the text among the object's children, the image and the button
// on the object itself, the animations through the framework's lookup; an
// operation whose element is missing does nothing.
class KV_UIButtonSetter : public engine::Behaviour {
  public:
    engine::Ref<engine::ui::Text> textComponent;
    engine::Ref<engine::ui::Image> imageComponent;
    engine::Ref<engine::ui::Button> buttonComponent;
    engine::Ref<Utility::KV_UtilityAnimations> animations;

    // A missing constant or variable counts as false.
    void SetInteractable(bool value);
    void SetInteractable(const engine::BoolConstant* value);
    void SetInteractable(const engine::BoolVariable* value);

    // Numbers in their plain text ("51.8"); a missing constant or variable
    // shows an empty text.
    void SetText(const std::string& text);
    void SetText(int32_t value);
    void SetText(float value);
    void SetText(const engine::IntConstant* value);
    void SetText(const engine::FloatConstant* value);
    void SetText(const engine::StringConstant* value);
    void SetText(const engine::IntVariable* value);
    void SetText(const engine::FloatVariable* value);
    void SetText(const engine::StringVariable* value);
    void SetFont(const std::string& font);

    void SetImage(const std::string& sprite);
    void SetImageColor(const engine::Color& color);
    // One state sprite of the button; its other state sprites are kept.
    void SetPressedImage(const std::string& sprite);
    void SetHighlightImage(const std::string& sprite);
    void SetDisabledImage(const std::string& sprite);

    // The elements, found on first use; nullptr when there is none.
    engine::ui::Text* TextComponent();
    engine::ui::Image* ImageComponent();
    engine::ui::Button* ButtonComponent();
    Utility::KV_UtilityAnimations* Animations();
};

}  // namespace Kelvane::UI
