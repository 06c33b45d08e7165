#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/atoms/Atoms.h"
#include "engine/core/Connection.h"
#include "engine/core/Delegate.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "puzzle/input/InputControllerMode.h"
#include "puzzle/save/ISaveable.h"

namespace Kelvane::UI {
class KV_HoledRawImage;
}  // namespace Kelvane::UI

namespace Kelvane::Utility {
class KV_TextReaderAnimation;
class KV_UtilityAnimations;
}  // namespace Kelvane::Utility

// Walks the player through the first level one step at a time: dims the
// screen, cuts a hole over what to touch, shows a description typed letter
// by letter with an action hint and an arrow, lets through only the board
// input the step allows, and waits for the tap, drag, event or time that
// ends the step.
//
// The scene builder makes the overlay (background, hole, panel, texts,
// arrow) and sets every field before the object wakes; the first level's
// start calls PlayTutorial. Between steps the board's input is off; after
// the last step it is on again and onComplete runs.
//
// The tutorial last started or played (unless it is dontSave) is the
// runtime's current one: the saved-game writer asks it whether it is
// complete, so a game saved in its middle is never restored. It takes its
// completion from the saved game when it starts. Main thread only.
class Tutorial : public engine::Behaviour, public ISaveable {
  public:
    // One step, shown and ended by the sequence. Points are optional: a
    // missing one keeps the element where the overlay has it.
    struct Step {
        enum class SpawnMode : int32_t { Instant = 0, Event = 1, Timer = 2 };
        enum class ContinueMode : int32_t { Tap = 0, Drag = 1, AnyInput = 2, Event = 3, Timer = 4 };

        // The dimmed background shows.
        bool background = false;
        // The background catches touches (transparent when it does not show).
        bool blockRaycast = false;
        std::string description;
        engine::Ref<engine::ui::RectTransform> descriptionPoint;
        std::string actionText;
        engine::Ref<engine::ui::RectTransform> ActionTextPoint;
        // Real seconds after the typing before the action text shows.
        float actionTextDelay = 0.0f;
        // The hole shows, where and as large as maskPoint when it is set.
        bool useMask = false;
        engine::Ref<engine::ui::RectTransform> maskPoint;
        // Position, rotation and scale of the arrow; none hides it.
        engine::Ref<engine::ui::RectTransform> arrowPoint;
        // Switched on while the step is shown, off at its end.
        std::vector<engine::Ref<engine::GameObject>> toActivate;
        // The board input allowed while the step waits.
        InputControllerMode inputMode = InputControllerMode::Disabled;
        // When the step is shown: at once, at the trigger's next raise, or
        // `spawnTimer` seconds of game time after the step before ended.
        SpawnMode spawnMode = SpawnMode::Instant;
        engine::Ref<engine::AtomEventBase> spawnTrigger;
        float spawnTimer = 0.0f;
        // How the step ends: a tap begun while it waits, a sideways drag,
        // either, the trigger's next raise, or `continueTimer` seconds of
        // game time.
        ContinueMode continueMode = ContinueMode::Tap;
        engine::Ref<engine::AtomEventBase> continueTrigger;
        float continueTimer = 0.0f;

        // What the panel and the hint show. There are no localised string
        // tables yet, so these are the authored texts.
        const std::string& Description() const { return description; }
        const std::string& ActionText() const { return actionText; }
    };

    // Settings ------------------------------------------------------------------

    // Leave the parent when the sequence starts, to outlive the level object.
    bool surviveLevel = false;
    // Never the current tutorial: neither saved nor restored.
    bool dontSave = false;
    std::vector<Step> steps;
    // Runs once, after the last step.
    engine::Callback<> onComplete;

    // The overlay's parts, as the builder made them. The background's image
    // is a holed overlay (KV_HoledRawImage) when the steps use the hole.
    engine::Ref<Kelvane::Utility::KV_UtilityAnimations> background;
    engine::Ref<engine::ui::RawImage> backgroundImage;
    engine::Ref<Kelvane::Utility::KV_UtilityAnimations> descriptionPanel;
    engine::Ref<engine::ui::Text> descriptionText;
    engine::Ref<Kelvane::Utility::KV_TextReaderAnimation> textAnimation;
    // Popped through the utility animations on its object.
    engine::Ref<engine::ui::Text> actionText;
    // The hole's rectangle, and the frame that pops in around it.
    engine::Ref<engine::ui::RectTransform> mask;
    engine::Ref<Kelvane::Utility::KV_UtilityAnimations> maskIn;
    engine::Ref<Kelvane::Utility::KV_UtilityAnimations> arrow;

    // Raised with the input mode of each step, Disabled between steps and
    // Enabled at the end: the board's input mode request.
    engine::Ref<InputControllerModeEvent> inputModeEvent;
    // Raised whenever a step shows a description.
    engine::Ref<engine::VoidEvent> onPanelPopUpEvent;

    // Operations ----------------------------------------------------------------

    // Bound to the first level's start: runs the steps unless the tutorial
    // is completed or already running.
    void PlayTutorial();
    // Writes whether the steps are done; the saved-game writer calls it on
    // the current tutorial.
    void Save(SaveData& data) override;
    // The runtime's current tutorial, or none.
    static Tutorial* Current();

    // State ---------------------------------------------------------------------

    bool Completed() const { return completed_; }
    bool Running() const { return running_; }
    // The step being spawned or shown, -1 outside the sequence.
    int32_t CurrentStep() const { return currentStep_; }
    bool TouchPressed() const { return touchPressed_; }
    bool EventTriggered() const { return eventTriggered_; }
    // Game time when the last step ended (or its wait began).
    float TimerStart() const { return timerStart_; }
    const engine::Color& BackgroundColor() const { return backgroundColor_; }
    const engine::Vector2& DescriptionPosition() const { return descriptionPosition_; }
    const engine::Vector2& ActionTextPosition() const { return actionTextPosition_; }

  protected:
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    // What the tutorial takes when it starts, taken by PlayTutorial first
    // when it plays before its first frame.
    void TakeStartState();
    void MakeCurrent();
    engine::Routine TutorialSequence();
    void StartStep(const Step& step);
    void EndStep(const Step& step, bool hide);
    void SpawnActionText(const Step& step);
    bool CanSpawn(const Step& step) const;
    // Reads this frame's first touch; called once per frame while a step
    // waits.
    bool CanMoveForward(const Step& step);
    void HideOverlay();
    void RequestInput(InputControllerMode mode);
    void SetHoleActive(bool active);
    void OnTrigger() { eventTriggered_ = true; }
    // Pops a part in unless it is showing, or out unless it is hidden or on
    // its way out; `shown` is the part's flag below.
    static void Show(Kelvane::Utility::KV_UtilityAnimations* part, bool& shown);
    static void Hide(Kelvane::Utility::KV_UtilityAnimations* part, bool& shown);

    engine::Color backgroundColor_ = engine::Color::white;
    // Screen positions of the panel and of the action text at start: where
    // they go for a step without its own point.
    engine::Vector2 descriptionPosition_;
    engine::Vector2 actionTextPosition_;
    bool touchPressed_ = false;
    bool eventTriggered_ = false;
    float timerStart_ = 0.0f;
    bool completed_ = false;
    bool running_ = false;
    bool startTaken_ = false;
    int32_t currentStep_ = -1;
    engine::Ref<Kelvane::UI::KV_HoledRawImage> holed_;
    // Whether each part of the overlay was last asked to pop in. A part
    // popping out is not showing although its object stays active until the
    // pop-out ends, so a step shown meanwhile pops it in again.
    bool backgroundShown_ = false;
    bool panelShown_ = false;
    bool actionTextShown_ = false;
    bool maskInShown_ = false;
    bool arrowShown_ = false;
    // The step's trigger handlers: on spawnTrigger while a step waits to be
    // shown, on continueTrigger while it waits to end. Assigning a new one
    // drops the old.
    engine::Connection spawnListening_;
    engine::Connection continueListening_;
};
