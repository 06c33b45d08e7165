#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Camera;
}

namespace engine::ui {

class RectTransform;
class VertexHelper;

// Something a canvas draws over its RectTransform: the base of Image, Text
// and RawImage. While enabled and active it is on its runtime's list of
// graphics that the UI raycast walks; a raycast target there blocks touches
// (and the gameplay below it) wherever its rectangle is shown and its own
// hit test (Raycast) accepts the point.
class Graphic : public Behaviour {
  public:
    Color color = Color::white;
    bool raycastTarget = true;

    // The graphic's own say on a hit, asked by the UI raycast for a point
    // inside its shown rectangle (after the canvas groups let rays through):
    // true takes the hit, false lets it through to whatever lies below. The
    // event camera is that of the canvas, none for the overlay canvases
    // every panel uses. A graphic takes every such hit unless a derived one
    // says otherwise; the raycast may ask more than once per frame, and
    // CurrentRaycastPurpose (EventSystem.h) tells which ask is a press's.
    virtual bool Raycast(const Vector2& screenPoint, const Camera* eventCamera);

    // Fills `mesh` with what a backend draws for this graphic, in its own
    // units: by default one quad over its rectangle in its colour (nothing
    // without a RectTransform).
    void PopulateMesh(VertexHelper& mesh) const;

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
    // Called by PopulateMesh with an empty mesh.
    virtual void OnPopulateMesh(VertexHelper& mesh) const;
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

// A texture shown as it is, by its name in the content, over the part
// `uvRect` of it (texture coordinates, the whole texture by default).
class RawImage : public Graphic {
  public:
    std::string texture;
    engine::Rect uvRect{0.0f, 0.0f, 1.0f, 1.0f};
};

// A label. The string is drawn as given; localisation and number formats
// are worked out by whoever sets it. Only its first `maxVisibleCharacters`
// characters (code points) are drawn, so text can be typed out letter by
// letter without changing the string.
class Text final : public Graphic {
  public:
    static constexpr int32_t kAllCharacters = INT32_MAX;

    std::string text;
    // The font by its name in the content; empty draws the default font.
    std::string font;
    int fontSize = 14;
    // The font material by name (an outlined or coloured face); empty draws
    // with the font's own.
    std::string fontMaterial;
    int32_t maxVisibleCharacters = kAllCharacters;

    // The part of `text` that is drawn.
    std::string_view VisibleText() const;
};

}  // namespace engine::ui
