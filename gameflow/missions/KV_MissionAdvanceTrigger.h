#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "engine/assets/Asset.h"
#include "engine/core/Delegate.h"

namespace Kelvane::Quests {

// A source of mission progress shared by any number of missions: it listens
// to game events and reports an amount to every mission registered with it.
// It listens only while at least one mission is registered: the first
// registration initialises it (OnInit), the last removal tears it down
// (OnDeinit), so a trigger shared by several packs initialises once.
//
// Derived triggers hear their events in OnInit and stop in OnDeinit; the
// game adds its own (a hard level won, a brick destroyed, a purchase made).
class KV_MissionAdvanceTrigger : public engine::Asset {
  public:
    // (value, forceCompleted): a mission's Advance.
    using Handler = engine::Delegate<int32_t, bool>;

    // Logs every report (through the framework log).
    bool debugMode = false;
    // The description shown beside the missions it drives; a localised text
    // whose arguments GetDescription fills. (The field is spelled so.)
    std::string descrption;
    // A report is the mission's whole progress, not an increase.
    bool provideTotalProgression = false;

    // Abstract: content authors one of the derived triggers.
    ~KV_MissionAdvanceTrigger() override = 0;

    bool ProvideTotalProgression() const { return provideTotalProgression; }

    // What a newly registered mission is told at once, when StartValue is
    // above 0 or StartCompleted holds.
    virtual int32_t StartValue() const { return 0; }
    virtual bool StartCompleted() const { return false; }
    // `descrption` filled with `arguments` ({0}, {1}, ...); the text as
    // authored, with a warning, when it cannot be filled.
    virtual std::string GetDescription(std::span<const std::string> arguments) const;

    // Adds a mission's handler, initialising the trigger first when it is the
    // first one. With `reportStart` the new handler alone then hears the start
    // report; a mission that has made progress already passes false when
    // reports add up (it was told once, and its progress was saved).
    void Register(Handler callback, bool reportStart = true);
    // Removes the handler; the last one out tears the trigger down.
    void Unregister(const Handler& callback);
    std::size_t RegisteredCount() const { return onTriggered_.Count(); }

    // OnInit and OnDeinit, each only once in turn.
    void Init();
    void Deinit();
    bool Initialized() const { return initialized_; }

    // Report `v` to every registered mission, without forcing completion.
    void ForceTrigger(int32_t v) { OnTriggered(v, false); }
    void OnTriggered(int32_t v) { OnTriggered(v, false); }
    void OnTriggered(int32_t v, bool forceCompleted);

  protected:
    // Start and stop hearing the trigger's events. Empty here.
    virtual void OnInit() {}
    virtual void OnDeinit() {}

  private:
    engine::HandlerList<int32_t, bool> onTriggered_;
    bool initialized_ = false;
};

}  // namespace Kelvane::Quests
