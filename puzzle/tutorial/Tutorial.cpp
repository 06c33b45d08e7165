/*
 * Runs a list of tutorial steps as one coroutine over a shared overlay. For each step the sequence
 * waits on CanSpawn, has StartStep lay out the overlay, plays the typing, opens the board's input,
 * then waits on CanMoveForward before EndStep clears up. Triggers reach it through
 * eventTriggered_, and both kinds of timer count from timerStart_. The start state has to be taken
 * before the first step, because steps move and recolour the very elements it records. Once
 * completed_ is true, from the saved game or the end of the sequence, PlayTutorial starts nothing.
 */
#include "puzzle/tutorial/Tutorial.h"

#include <cstddef>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/Touch.h"
#include "engine/routine/Waits.h"
#include "engine/scene/Transform.h"
#include "framework/animation/KV_UtilityAnimations.h"
#include "framework/utility/KV_InputHelper.h"
#include "gameflow/widgets/KV_HoledRawImage.h"
#include "puzzle/save/GameLoader.h"
#include "puzzle/save/SaveData.h"
#include "puzzle/tutorial/KV_TextReaderAnimation.h"

using Kelvane::Utility::KV_UtilityAnimations;
using Kelvane::Utility::KV_UtilityAnimationsExtensions;

namespace {

using SpawnMode = Tutorial::Step::SpawnMode;
using ContinueMode = Tutorial::Step::ContinueMode;

// Timers compare in the single precision they are authored in.
float GameTime() { return static_cast<float>(engine::Time::ScaledTime()); }

// Null in gives null out, so callers can pass a Ref's Get() straight in and test only the result.
engine::ui::RectTransform* RectOf(const engine::ui::Text* text) {
    return text != nullptr ? text->Rect() : nullptr;
}

engine::ui::RectTransform* RectOf(const KV_UtilityAnimations* part) {
    return part != nullptr ? part->GetComponent<engine::ui::RectTransform>() : nullptr;
}

// The runtime's current tutorial.
struct CurrentTutorial {
    engine::Ref<Tutorial> tutorial;
};

// Held as a service of the runtime rather than in a static, so the current tutorial belongs to the
// runtime that is current when it is asked for.
CurrentTutorial& Shared() { return engine::Runtime::Current().Service<CurrentTutorial>(); }

}  // namespace

Tutorial* Tutorial::Current() { return Shared().tutorial.Get(); }

// A dontSave tutorial leaves the current one in place, so a tutorial that is saved keeps its say
// in the saved game.
void Tutorial::MakeCurrent() {
    if (!dontSave) Shared().tutorial = this;
}

void Tutorial::Save(SaveData& data) { data.tutorialCompleted = completed_; }

void Tutorial::Start() { TakeStartState(); }

// Clears the entry only while it still names this object: a tutorial that became current later
// must not be dropped when an older one is destroyed.
void Tutorial::OnDestroy() {
    if (Current() == this) Shared().tutorial = nullptr;
}

// Runs once, from Start or PlayTutorial, whichever comes first. A second run after a step had been
// shown would record that step's point as the panel's home position, or the clear colour of an
// invisible blocker as the background's own.
void Tutorial::TakeStartState() {
    if (startTaken_) return;
    startTaken_ = true;
    if (!dontSave) {
        MakeCurrent();
        // A level resumed past the tutorial does not play it again.
        const SaveData* saved = GameLoader::ValidData();
        // Without valid saved data the tutorial counts as not completed and will play.
        completed_ = saved != nullptr && saved->tutorialCompleted;
    }
    if (const engine::ui::RawImage* image = backgroundImage.Get()) {
        backgroundColor_ = image->color;
        holed_ = dynamic_cast<Kelvane::UI::KV_HoledRawImage*>(backgroundImage.Get());
    }
    if (const engine::ui::RectTransform* panel = RectOf(descriptionPanel.Get()))
        descriptionPosition_ = panel->ScreenPosition();
    if (const engine::ui::RectTransform* hint = RectOf(actionText.Get()))
        actionTextPosition_ = hint->ScreenPosition();
}

void Tutorial::OnDisable() {
    // Deactivation stopped the sequence; a behaviour merely switched off
    // keeps running it, and its waits still need the triggers.
    if (GetGameObject().ActiveInHierarchy()) return;
    // Dropping both connections and running_ lets a later PlayTutorial begin again at step 0.
    // startTaken_ stays set, so the recorded positions and colour are kept.
    spawnListening_.Reset();
    continueListening_.Reset();
    running_ = false;
    currentStep_ = -1;
}

void Tutorial::PlayTutorial() {
    TakeStartState();
    MakeCurrent();
    // A second sequence beside a running one would show two steps at once.
    if (completed_ || running_) return;
    // The sequence sets running_ itself. When no valid coroutine comes back the flag is cleared
    // here, or every later call would return early.
    if (StartCoroutine(TutorialSequence()).IsValid()) return;
    running_ = false;
}

engine::Routine Tutorial::TutorialSequence() {
    running_ = true;
    if (surviveLevel) {
        GetTransform().SetParent(nullptr, true);
        co_await engine::NextFrame{};
    }

    // Each wait below may outlast a change to steps, so i is checked against the size again before
    // the step is used. A list that has become too short leaves the loop and goes on to the
    // closing lines, which finish the tutorial as usual.
    for (std::size_t i = 0; i < steps.size(); ++i) {
        currentStep_ = static_cast<int32_t>(i);
        // Read by index at every use: a scene binding may change the list
        // while a step waits.
        SetHoleActive(false);
        // Board input is off from here until the step's texts are out, so the player can't act on
        // the board during the spawn wait or the typing.
        RequestInput(InputControllerMode::Disabled);
        if (Kelvane::Utility::KV_TextReaderAnimation* reader = textAnimation.Get())
            reader->ClearText();
        // Cleared before the trigger is connected, so a raise left over from the previous step
        // doesn't show this one.
        eventTriggered_ = false;
        // First use of the timer: the spawn delay. If the step before ended at game time 10 and
        // spawnTimer is 2, CanSpawn holds on the first check after 12.
        timerStart_ = GameTime();

        if (steps[i].spawnMode == SpawnMode::Event) {
            if (engine::AtomEventBase* trigger = steps[i].spawnTrigger.Get())
                spawnListening_ = trigger->Connect(
                    engine::AtomEventBase::NoValueHandler::Member<&Tutorial::OnTrigger>(this));
            else
                engine::Log::Error("Tutorial step " + std::to_string(i) +
                                   " waits for a spawn trigger that is missing; it shows at once");
        }
        co_await engine::WaitUntil([this, i] { return i >= steps.size() || CanSpawn(steps[i]); });
        spawnListening_.Reset();
        if (i >= steps.size()) break;

        StartStep(steps[i]);
        touchPressed_ = false;
        // Cleared again so that the raise which showed the step can't also end it when both modes
        // are Event.
        eventTriggered_ = false;

        if (!steps[i].Description().empty()) {
            if (Kelvane::Utility::KV_TextReaderAnimation* reader = textAnimation.Get())
                co_await reader->PlayAnimation();
        }
        if (i >= steps.size()) break;
        // Reached only after the typing has finished; a step without a description gets here at
        // once.
        for (const engine::Ref<engine::GameObject>& object : steps[i].toActivate)
            if (engine::GameObject* target = object.Get()) target->SetActive(true);

        if (!steps[i].ActionText().empty()) {
            // With a delay of zero StartStep has already shown the hint, and the call below finds
            // it in place. A longer delay shows it here for the first time.
            co_await engine::WaitForSecondsRealtime(steps[i].actionTextDelay);
            if (i >= steps.size()) break;
            SpawnActionText(steps[i]);
        }

        RequestInput(steps[i].inputMode);
        SetHoleActive(true);

        // Connected only now, so raises of the continue trigger during the typing or the hint's
        // delay don't count.
        if (steps[i].continueMode == ContinueMode::Event) {
            if (engine::AtomEventBase* trigger = steps[i].continueTrigger.Get())
                continueListening_ = trigger->Connect(
                    engine::AtomEventBase::NoValueHandler::Member<&Tutorial::OnTrigger>(this));
            else
                engine::Log::Error(
                    "Tutorial step " + std::to_string(i) +
                    " waits for a continue trigger that is missing; it ends at once");
        }
        // Second use of the timer. A continueTimer of 3 runs from the moment input opens, not from
        // when the step appeared: with the wait starting at 15, the step ends on the first check
        // after 18.
        timerStart_ = GameTime();
        co_await engine::WaitUntil(
            [this, i] { return i >= steps.size() || CanMoveForward(steps[i]); });
        if (i >= steps.size()) break;

        SetHoleActive(false);
        // Between two steps the second of which shows at once the overlay
        // stays; before a step that waits, and after the last, it goes.
        const bool last = i + 1 >= steps.size();
        // Testing last first keeps steps[i + 1] inside the list. For steps spawning Instant,
        // Instant, Timer, the overlay stays after the first and goes after the second and the
        // third.
        EndStep(steps[i], last || steps[i + 1].spawnMode != SpawnMode::Instant);
    }

    // EndStep normally drops this connection, but a break out of the continue wait skips EndStep
    // and would leave it live.
    continueListening_.Reset();
    HideOverlay();
    RequestInput(InputControllerMode::Enabled);
    // The state is settled before onComplete runs, so a callback sees Completed() true and
    // Running() false, and a PlayTutorial call from it starts no second sequence.
    completed_ = true;
    running_ = false;
    currentStep_ = -1;
    onComplete.Invoke();
}

// Sets each part of the overlay either on or off, since after an instant follow-up the overlay
// still holds what the previous step left there.
void Tutorial::StartStep(const Step& step) {
    engine::ui::RawImage* image = backgroundImage.Get();
    if (image != nullptr) image->raycastTarget = step.blockRaycast;

    // useMask alone also brings the background in, because the hole is cut in it. The colour is
    // put back each time, as an earlier invisible blocker may have left it clear.
    if (step.background || step.useMask) {
        if (image != nullptr) image->color = backgroundColor_;
        Show(background.Get(), backgroundShown_);
    } else if (step.blockRaycast) {
        // An invisible blocker: it takes the touches and shows nothing.
        if (image != nullptr) image->color = engine::Color::clear;
        Show(background.Get(), backgroundShown_);
    } else {
        Hide(background.Get(), backgroundShown_);
    }

    if (!step.Description().empty()) {
        Show(descriptionPanel.Get(), panelShown_);
        if (engine::ui::RectTransform* panel = RectOf(descriptionPanel.Get())) {
            const engine::ui::RectTransform* point = step.descriptionPoint.Get();
            // Falls back to the recorded position, not the current one, which may be an earlier
            // step's point.
            panel->SetScreenPosition(point != nullptr ? point->ScreenPosition()
                                                      : descriptionPosition_);
        }
        if (engine::ui::Text* text = descriptionText.Get()) text->text = step.Description();
        if (engine::VoidEvent* popUp = onPanelPopUpEvent.Get()) popUp->Raise();
    } else {
        Hide(descriptionPanel.Get(), panelShown_);
    }

    if (step.ActionText().empty()) {
        Hide(actionText ? KV_UtilityAnimationsExtensions::KVAnimations(*actionText) : nullptr,
             actionTextShown_);
    } else if (step.actionTextDelay == 0.0f) {
        SpawnActionText(step);
    }

    if (engine::ui::RectTransform* hole = mask.Get()) {
        hole->GetGameObject().SetActive(step.useMask);
        if (const engine::ui::RectTransform* point = step.maskPoint.Get()) {
            // The hole and its points are pinned rectangles of one canvas,
            // so a point's own size is the hole's size.
            hole->SetScreenPosition(point->ScreenPosition());
            hole->sizeDelta = point->LocalRect().Size();
        }
    }
    if (step.useMask)
        Show(maskIn.Get(), maskInShown_);
    else
        Hide(maskIn.Get(), maskInShown_);

    const engine::ui::RectTransform* point = step.arrowPoint.Get();
    if (point == nullptr) {
        Hide(arrow.Get(), arrowShown_);
    } else if (KV_UtilityAnimations* pointer = arrow.Get()) {
        Show(pointer, arrowShown_);
        if (engine::ui::RectTransform* rect = RectOf(pointer))
            rect->SetScreenPosition(point->ScreenPosition());
        pointer->GetTransform().SetRotation(point->GetTransform().Rotation());
        pointer->GetTransform().SetLocalScale(point->GetTransform().LocalScale());
    }
}

void Tutorial::SpawnActionText(const Step& step) {
    engine::ui::Text* text = actionText.Get();
    if (text == nullptr) return;
    Show(KV_UtilityAnimationsExtensions::KVAnimations(*text), actionTextShown_);
    if (engine::ui::RectTransform* rect = text->Rect()) {
        const engine::ui::RectTransform* point = step.ActionTextPoint.Get();
        rect->SetScreenPosition(point != nullptr ? point->ScreenPosition() : actionTextPosition_);
    }
    text->text = step.ActionText();
}

// Called with hide false when the next step shows at once, so the parts both steps use don't pop
// out and in again. The step's own objects are switched off either way.
void Tutorial::EndStep(const Step& step, bool hide) {
    if (hide) HideOverlay();
    for (const engine::Ref<engine::GameObject>& object : step.toActivate)
        if (engine::GameObject* target = object.Get()) target->SetActive(false);
    if (step.continueMode == ContinueMode::Event) continueListening_.Reset();
}

// Can be called when parts are missing or already hidden, as happens when the last step's EndStep
// has just done the same work.
void Tutorial::HideOverlay() {
    Hide(background.Get(), backgroundShown_);
    Hide(maskIn.Get(), maskInShown_);
    Hide(descriptionPanel.Get(), panelShown_);
    Hide(actionText ? KV_UtilityAnimationsExtensions::KVAnimations(*actionText) : nullptr,
         actionTextShown_);
    Hide(arrow.Get(), arrowShown_);
}

// The timer test is strict, so a spawnTimer of 0 still waits until game time has moved past
// timerStart_.
bool Tutorial::CanSpawn(const Step& step) const {
    switch (step.spawnMode) {
        case SpawnMode::Event:
            return eventTriggered_ || !step.spawnTrigger;
        case SpawnMode::Timer:
            return GameTime() > timerStart_ + step.spawnTimer;
        case SpawnMode::Instant:
            break;
    }
    return true;
}

// Has a side effect: it records the start of a touch in touchPressed_, so a tap is put together
// over several calls. Began on one frame sets the flag and Ended on a later one gives the tap;
// Ended without that Began gives none.
bool Tutorial::CanMoveForward(const Step& step) {
    engine::Touch touch;
    bool overUI = false;
    const bool touching = Kelvane::Utility::KV_InputHelper::GetTouch(touch, overUI);
    // Only a touch begun while the step waits counts as a tap: a finger
    // already down when the step showed does not end it by lifting.
    if (touching && touch.phase == engine::TouchPhase::Began) touchPressed_ = true;
    const bool tap = touching && touchPressed_ && touch.phase == engine::TouchPhase::Ended;
    // Only sideways movement counts, and touchPressed_ isn't asked for, so a finger already down
    // when the wait begins can still drag.
    const bool drag = touching && touch.deltaPosition.x != 0.0f;
    switch (step.continueMode) {
        case ContinueMode::Tap:
            return tap;
        case ContinueMode::Drag:
            return drag;
        case ContinueMode::AnyInput:
            return tap || drag;
        case ContinueMode::Event:
            return eventTriggered_ || !step.continueTrigger;
        case ContinueMode::Timer:
            return GameTime() > timerStart_ + step.continueTimer;
    }
    return true;
}

void Tutorial::RequestInput(InputControllerMode mode) {
    if (InputControllerModeEvent* request = inputModeEvent.Get()) request->Raise(mode);
}

void Tutorial::SetHoleActive(bool active) {
    if (Kelvane::UI::KV_HoledRawImage* image = holed_.Get()) image->SetHoleActive(active);
}

void Tutorial::Show(KV_UtilityAnimations* part, bool& shown) {
    if (part == nullptr) return;
    // The flag alone isn't enough: a part whose object was switched off from elsewhere is popped
    // in again although it was last asked to show.
    if (!shown || !part->GetGameObject().ActiveInHierarchy()) part->PopIn();
    shown = true;
}

void Tutorial::Hide(KV_UtilityAnimations* part, bool& shown) {
    if (part == nullptr) return;
    // The second test catches a part the scene left active before any step showed it, while its
    // flag is still false.
    if (shown || part->GetGameObject().ActiveSelf()) part->PopOut();
    shown = false;
}
