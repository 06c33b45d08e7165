#pragma once

#include <string>

#include "engine/atoms/Atoms.h"
#include "engine/core/Connection.h"
#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Graphic.h"
#include "framework/values/KV_AtomReference.h"

namespace Kelvane::UI {

class KV_UISettings;

// The level number on screen ("Level 12"): written each time a level is
// loaded, and emptied when gameplay ends if HideOnLevelEnd holds.
//
// While enabled it hears onLevelLoadedEvent and onGameplayEndEvent, which
// the scene must set. Scene builders set the fields before the object wakes.
class KV_LevelLabel : public engine::Behaviour {
  public:
    engine::Ref<KV_UISettings> settings;
    std::string labelText = "Level";
    KV_AtomBoolReference hideOnLevelEnd;
    engine::Ref<engine::ui::Text> label;
    // The level-index variable; without it the label is not written.
    engine::Ref<engine::IntVariable> currentLevel;
    engine::Ref<engine::VoidEvent> onLevelLoadedEvent;
    engine::Ref<engine::VoidEvent> onGameplayEndEvent;

    // The settings' when set.
    const std::string& LabelText() const;
    bool HideOnLevelEnd() const;

    // The label shows LabelText, a blank and the level index.
    void ShowLabel();
    void HideLabel();

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    engine::Connections listening_;
};

}  // namespace Kelvane::UI
