/*
 * Gives scene events small operations on a button's text, image and state sprites. Each operation
 * asks an accessor for its element, and the accessor looks it up while its reference is empty and
 * keeps what it finds. The overloads for constants and variables reduce to the plain bool or
 * string version, which does the actual write.
 */
#include "gameflow/widgets/KV_UIButtonSetter.h"

#include <type_traits>

#include "engine/text/NumberFormat.h"
#include "framework/animation/KV_UtilityAnimations.h"

namespace Kelvane::UI {

namespace {

// A shared value as the text shows it; empty when the asset is missing.
template <class Source>
std::string TextOf(const Source* source) {
    if (source == nullptr) return {};
    // The branch is settled at compile time: text is returned as it is, while other value types go
    // through engine::ToString, which is never instantiated for a string here.
    if constexpr (std::is_same_v<typename Source::ValueType, std::string>)
        return source->Value();
    else
        return engine::ToString(source->Value());
}

}  // namespace

engine::ui::Text* KV_UIButtonSetter::TextComponent() {
    // A reference set beforehand wins over the search. A search that finds nothing leaves the
    // reference empty, so the next call searches again.
    if (!textComponent) textComponent = GetComponentInChildren<engine::ui::Text>();
    return textComponent.Get();
}

engine::ui::Image* KV_UIButtonSetter::ImageComponent() {
    if (!imageComponent) imageComponent = GetComponent<engine::ui::Image>();
    return imageComponent.Get();
}

engine::ui::Button* KV_UIButtonSetter::ButtonComponent() {
    if (!buttonComponent) buttonComponent = GetComponent<engine::ui::Button>();
    return buttonComponent.Get();
}

Utility::KV_UtilityAnimations* KV_UIButtonSetter::Animations() {
    if (!animations) animations = Utility::KV_UtilityAnimationsExtensions::KVAnimations(*this);
    return animations.Get();
}

void KV_UIButtonSetter::SetInteractable(bool value) {
    if (engine::ui::Button* button = ButtonComponent()) button->interactable = value;
}

void KV_UIButtonSetter::SetInteractable(const engine::BoolConstant* value) {
    // The null test comes first and stops the read of Value() when there is no constant.
    SetInteractable(value != nullptr && value->Value());
}

void KV_UIButtonSetter::SetInteractable(const engine::BoolVariable* value) {
    SetInteractable(value != nullptr && value->Value());
}

void KV_UIButtonSetter::SetText(const std::string& text) {
    if (engine::ui::Text* label = TextComponent()) label->text = text;
}

// Converts to a string and so picks the std::string overload, the one place where the label's text
// is written.
void KV_UIButtonSetter::SetText(int32_t value) { SetText(engine::ToString(value)); }

void KV_UIButtonSetter::SetText(float value) { SetText(engine::ToString(value)); }

// The value is read once, at the call: a variable holding 250 shows "250" and keeps showing it
// until SetText is called again. With a null pointer the label is cleared, not left with its
// former text.
void KV_UIButtonSetter::SetText(const engine::IntConstant* value) { SetText(TextOf(value)); }
void KV_UIButtonSetter::SetText(const engine::FloatConstant* value) { SetText(TextOf(value)); }
void KV_UIButtonSetter::SetText(const engine::StringConstant* value) { SetText(TextOf(value)); }
void KV_UIButtonSetter::SetText(const engine::IntVariable* value) { SetText(TextOf(value)); }
void KV_UIButtonSetter::SetText(const engine::FloatVariable* value) { SetText(TextOf(value)); }
void KV_UIButtonSetter::SetText(const engine::StringVariable* value) { SetText(TextOf(value)); }

void KV_UIButtonSetter::SetFont(const std::string& font) {
    if (engine::ui::Text* label = TextComponent()) label->font = font;
}

void KV_UIButtonSetter::SetImage(const std::string& sprite) {
    if (engine::ui::Image* image = ImageComponent()) image->sprite = sprite;
}

void KV_UIButtonSetter::SetImageColor(const engine::Color& color) {
    if (engine::ui::Image* image = ImageComponent()) image->color = color;
}

void KV_UIButtonSetter::SetPressedImage(const std::string& sprite) {
    // Writes one member of spriteState in place; assigning a whole new state would lose the
    // highlighted and disabled sprites.
    if (engine::ui::Button* button = ButtonComponent()) button->spriteState.pressedSprite = sprite;
}

void KV_UIButtonSetter::SetHighlightImage(const std::string& sprite) {
    if (engine::ui::Button* button = ButtonComponent())
        button->spriteState.highlightedSprite = sprite;
}

void KV_UIButtonSetter::SetDisabledImage(const std::string& sprite) {
    if (engine::ui::Button* button = ButtonComponent()) button->spriteState.disabledSprite = sprite;
}

}  // namespace Kelvane::UI
