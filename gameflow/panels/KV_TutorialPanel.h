#pragma once

#include <string>

#include "engine/atoms/Atoms.h"
#include "engine/core/Connection.h"
#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Graphic.h"
#include "framework/values/KV_AtomReference.h"

namespace Kelvane::UI {

class KV_TutorialType;
class KV_UISettings;

// An animated hint: the tutorial type's flip-book of sprites on an image,
// with its text below when ShowTutorialText holds. While the image shows,
// the flip-book runs on game time times SpeedMultiplier, and with
// HideOnTouch the first touch that begins hides the hint. A type without
// sprites (or no type) shows no sprite: the image is drawn only while it
// has one.
//
// Shows itself at its first frame with ShowOnStart; while enabled it hears
// showHideRequest (true shows, false hides) when set. Scene builders set the
// fields before the object wakes.
class KV_TutorialPanel : public engine::Behaviour {
  public:
    engine::Ref<KV_UISettings> settings;
    engine::Ref<KV_TutorialType> tutorialType;
    KV_AtomFloatReference speedMultiplier{1.0f};
    KV_AtomBoolReference showTutorialText;
    KV_AtomBoolReference showOnStart;
    KV_AtomBoolReference hideOnTouch;
    engine::Ref<engine::ui::Image> tutorialImage;
    engine::Ref<engine::ui::Text> tutorialText;
    engine::Ref<engine::BoolEvent> showHideRequest;
    // Seconds of the flip-book since it was shown or restarted, times the
    // speed.
    float time = 0.0f;

    // The settings' when set.
    KV_TutorialType* TutorialType() const;
    float SpeedMultiplier() const;
    bool ShowTutorialText() const;
    bool ShowOnStart() const;
    bool HideOnTouch() const;

    // Starts the flip-book over and shows the image and (with
    // ShowTutorialText) the text.
    void Show();
    // Deactivates the image and the text.
    void Hide();
    void ShowHide(bool show);
    // The flip-book starts over.
    void Restart() { time = 0.0f; }

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

  private:
    // The type's sprite for the clock, on the image.
    void ShowFrame();

    engine::Connections listening_;
};

}  // namespace Kelvane::UI
