#pragma once

#include <string>

#include "engine/math/Color.h"
#include "engine/scene/Behaviour.h"

namespace engine::ui {

class RectTransform;

// Something a canvas draws over its RectTransform: the base of Image and
// Text. While enabled and active it is on its runtime's list of graphics
// that the UI raycast walks; a raycast target there blocks touches (and the
// gameplay below it) wherever its rectangle is shown.
class Graphic : public Behaviour {
  public:
    Color color = Color::white;
    bool raycastTarget = true;

    // The RectTransform on its object, or nullptr when it has none (then it
    // takes no hits).
    RectTransform* Rect() const;
    // Its colour's alpha times the canvas groups' alpha: what a backend
    // blends with.
    float EffectiveAlpha() const;

  protected:
    Graphic() = default;
    void OnEnable() override;
    void OnDisable() override;
};

// A sprite, by its name in the content, tinted by the colour. fillAmount
// shows the part of it a radial or bar fill leaves (0 none, 1 all); it does
// not change what the image takes hits on.
class Image final : public Graphic {
  public:
    std::string sprite;

    float FillAmount() const { return fillAmount_; }
    // Clamped to [0, 1]; a NaN counts as 0.
    void SetFillAmount(float amount);

  private:
    float fillAmount_ = 1.0f;
};

// A label. The string is drawn as given; localisation and number formats
// are worked out by whoever sets it.
class Text final : public Graphic {
  public:
    std::string text;
    int fontSize = 14;
};

}  // namespace engine::ui
