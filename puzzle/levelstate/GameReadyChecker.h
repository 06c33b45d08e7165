#pragma once

#include <cstdint>
#include <vector>

#include "engine/atoms/Atoms.h"
#include "engine/core/Connection.h"
#include "engine/core/Delegate.h"
#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"

// Waits, after each level load, until every one of a set of events has
// fired, then invokes onSuccess once, in the first frame that finds them
// all fired, and switches itself off until the next BeforeLoadingLevel.
// With no awaited events it succeeds in its first frame.
//
// The scene builder sets the fields before the object wakes; the handlers
// are put on the events when it wakes and taken off when it is destroyed,
// so they keep counting while the component is switched off. Main thread
// only.
class GameReadyChecker : public engine::Behaviour {
  public:
    engine::Ref<engine::VoidEvent> beforeLoadingLevel;
    std::vector<engine::Ref<engine::VoidEvent>> eventsToWait;
    engine::Callback<> onSuccess;

    // A level is about to load: every awaited event counts as not fired
    // again, and the checker switches on.
    void BeforeLoadingLevel();
    // Awaited event `index` fired.
    void OnEventTriggered(int32_t index);

    // One entry per awaited event: whether it fired since the last
    // BeforeLoadingLevel.
    const std::vector<int32_t>& Conditions() const { return conditions_; }

  protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    std::vector<int32_t> conditions_;
    engine::Connections listening_;
};
