#pragma once

#include <cstdint>
#include <vector>

#include "engine/atoms/Atoms.h"
#include "engine/core/Connection.h"
#include "engine/core/Delegate.h"
#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"

namespace Kelvane::Utility {
class KV_Sequence;
class KV_UtilityAnimations;
}  // namespace Kelvane::Utility

namespace Kelvane::UI {

// A screen of the game (home, win and lose screens, pause menu, reward
// screen, store, calendar, wheel, quests, building panels), and the base of
// every panel class. It opens and closes by any mix of three means: its step
// sequences, pop animations, and the callback lists the scene binds. Open
// and Close do not ask whether it is open already: every call runs all its
// steps again.
//
// While enabled it hears its two optional request events: openCloseRequest
// (true opens, false closes) and openInQueueRequest (sets openInQueue).
// A panel queue shows it when OpenInQueue holds.
//
// Scene builders set the fields before the object wakes. A subclass that
// overrides OnEnable or OnDisable calls the base one first.
class KV_UI_Panel : public engine::Behaviour {
  public:
    enum class Mode : int32_t { Sequences = 1, Animations = 2, Events = 4 };

    Mode openCloseMode{};
    engine::Ref<Utility::KV_Sequence> openSequence;
    engine::Ref<Utility::KV_Sequence> closeSequence;
    // Popped in on open and out on close; missing entries are skipped.
    std::vector<engine::Ref<Utility::KV_UtilityAnimations>> openCloseAnimations;
    engine::Callback<> onOpen;
    engine::Callback<> onClose;
    engine::Ref<engine::BoolEvent> openCloseRequest;
    bool alwaysOpenInQueue = true;
    engine::Ref<engine::BoolEvent> openInQueueRequest;
    // The panel asks to be taken by a panel queue (the daily calendar does
    // when a day can be claimed).
    bool openInQueue = false;

    // Runs OnOpen, the OnPanelOpen listeners, then pops in the animations,
    // stops the close sequence and plays the open sequence, then onOpen, each
    // as openCloseMode asks.
    void Open();
    // The mirror of Open.
    void Close();
    void ExecuteOpenCloseRequest(bool open);
    void SetOpenInQueue(bool value) { openInQueue = value; }

    // Called on every open and every close, inside Open and Close.
    engine::Signal<>& OnPanelOpen() { return panelOpen_; }
    engine::Signal<>& OnPanelClose() { return panelClose_; }

    bool OpenInQueue() const { return openInQueue || alwaysOpenInQueue; }
    bool UseSequences() const { return Uses(Mode::Sequences); }
    bool UseAnimations() const { return Uses(Mode::Animations); }
    bool UseEvents() const { return Uses(Mode::Events); }

  protected:
    void OnEnable() override;
    void OnDisable() override;
    // What a panel class does first on every open and close.
    virtual void OnOpen() {}
    virtual void OnClose() {}

  private:
    bool Uses(Mode flag) const {
        return (static_cast<int32_t>(openCloseMode) & static_cast<int32_t>(flag)) != 0;
    }
    void PopAnimations(bool in);

    engine::Signal<> panelOpen_;
    engine::Signal<> panelClose_;
    // The request handlers, from OnEnable to OnDisable.
    engine::Connections listening_;
};

constexpr KV_UI_Panel::Mode operator|(KV_UI_Panel::Mode a, KV_UI_Panel::Mode b) {
    return static_cast<KV_UI_Panel::Mode>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}

}  // namespace Kelvane::UI
