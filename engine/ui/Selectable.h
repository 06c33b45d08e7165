#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Delegate.h"
#include "engine/core/Object.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Behaviour.h"

namespace engine::ui {

class Graphic;

// One press of one finger (or of the mouse) as the UI sees it.
struct PointerEventData {
    int32_t fingerId = 0;
    // Screen pixels, bottom-left origin.
    Vector2 position;
    Vector2 pressPosition;
};

// What a component implements to hear the touches that land on its object's
// graphics or on those of its children: the nearest one above the graphic
// that was hit gets the press. Down comes on the press, up on the release
// wherever it is, click on a release over the same handler.
class PointerHandler {
  public:
    virtual ~PointerHandler() = default;
    virtual void OnPointerDown(const PointerEventData& event) { (void)event; }
    virtual void OnPointerUp(const PointerEventData& event) { (void)event; }
    virtual void OnPointerClick(const PointerEventData& event) { (void)event; }
};

// How a control shows its states (normal, highlighted, pressed, selected,
// disabled) on its target graphic. The model keeps what the scene chose; a
// backend draws it.
enum class Transition : int32_t { None = 0, ColorTint = 1, SpriteSwap = 2, Animation = 3 };

// The sprites, by their names in the content, that a SpriteSwap control
// shows on its target image in each state other than normal (the image's
// own sprite); an empty name shows the normal sprite in that state.
struct SpriteState {
    std::string highlightedSprite;
    std::string pressedSprite;
    std::string selectedSprite;
    std::string disabledSprite;

    bool operator==(const SpriteState&) const = default;
};

// A control the player can use while it is interactable, enabled and active,
// and every canvas group above it allows interaction. A control that cannot
// be used still swallows the touch: it does not pass it to what lies under.
class Selectable : public Behaviour, public PointerHandler {
  public:
    bool interactable = true;
    Transition transition = Transition::ColorTint;
    // The graphic that shows the states (usually the image on the control's
    // own object); none shows nothing.
    Ref<Graphic> targetGraphic;
    SpriteState spriteState;

    bool IsInteractable() const;

  protected:
    Selectable() = default;
};

// Game widgets derive from it to add to what a press does.
class Button : public Selectable {
  public:
    Callback<> onClick;
    Callback<> onPointerDown;
    Callback<> onPointerUp;

    void OnPointerDown(const PointerEventData& event) override;
    void OnPointerUp(const PointerEventData& event) override;
    void OnPointerClick(const PointerEventData& event) override;
};

// A click flips it.
class Toggle final : public Selectable {
  public:
    Callback<bool> onValueChanged;

    bool IsOn() const { return isOn_; }
    // Calls onValueChanged when the value changes.
    void SetIsOn(bool on);
    // For scene set-up and restoring saved state.
    void SetIsOnWithoutNotify(bool on) { isOn_ = on; }

    void OnPointerClick(const PointerEventData& event) override;

  private:
    bool isOn_ = false;
};

// A horizontal bar, min on the left. A press on it jumps the value to the
// press position; dragging is not modelled.
class Slider final : public Selectable {
  public:
    Callback<float> onValueChanged;
    bool wholeNumbers = false;

    float MinValue() const { return minValue_; }
    float MaxValue() const { return maxValue_; }
    // The value is clamped into a new range (a max below the min is taken as
    // the min), notifying when that moves it.
    void SetRange(float minValue, float maxValue);
    float Value() const { return value_; }
    // Clamped to the range (rounded with wholeNumbers; a NaN counts as the
    // min); calls onValueChanged when the value changes.
    void SetValue(float value);
    void SetValueWithoutNotify(float value) { value_ = Clean(value); }
    // The value as a fraction of the range, 0 for an empty range.
    float NormalizedValue() const;
    void SetNormalizedValue(float fraction);

    void OnPointerDown(const PointerEventData& event) override;

  private:
    float Clean(float value) const;

    float minValue_ = 0.0f;
    float maxValue_ = 1.0f;
    float value_ = 0.0f;
};

}  // namespace engine::ui
