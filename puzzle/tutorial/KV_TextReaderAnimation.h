#pragma once

#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Graphic.h"
#include "framework/values/KV_AtomReference.h"

namespace Kelvane::Utility {

// Types the text of the label on its object out letter by letter, on scaled
// time (a paused game pauses the typing). The tutorial types each step's
// description through it and waits until the whole text shows.
//
// The label is taken from the same object when the component is added;
// scene builders may set it themselves before the object wakes.
class KV_TextReaderAnimation : public engine::Behaviour {
  public:
    engine::Ref<engine::ui::Text> text;
    // Characters per second. A speed of 0 or less (or not a number) would
    // never finish typing: the text then shows whole at once.
    KV_AtomFloatReference textSpeed{50.0f};
    // Hide the text whenever the object becomes active, so a panel that pops
    // in shows nothing until typing starts.
    bool hideWhenEnabled = true;

    // No character visible.
    void ClearText();
    // Stops this component's routines and starts typing from the first
    // character; the handle ends when the whole text shows (an invalid one
    // while the object is inactive).
    engine::RoutineHandle PlayAnimation();
    // The reveal itself: every frame the visible count grows by the frame's
    // time times the speed, truncated to whole characters, until all show.
    engine::Routine Animation();

  protected:
    void Awake() override;
    void OnEnable() override;
};

}  // namespace Kelvane::Utility
