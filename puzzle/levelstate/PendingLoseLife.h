#pragma once

#include <string_view>
#include <vector>

#include "engine/atoms/Atoms.h"
#include "engine/core/Connection.h"
#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"

namespace Kelvane::Economy {
class KV_Currency;
}

// Charges a life for a level left unfinished. The scene marks the loss as
// pending when a level starts, clears it when the level ends in a way that
// charges nothing (or charges by itself), and applies it at the moments a
// forgotten loss is due: so a level abandoned by closing the app costs its
// life at the next apply event, also in a later run, through the mark kept
// in the plain preference store ("pendingloselife": 1 while pending, else 0).
//
// The scene builder sets the fields; the events are heard while the
// component is enabled. Main thread only.
class PendingLoseLife : public engine::Behaviour {
  public:
    static constexpr std::string_view kKey = "pendingloselife";

    engine::Ref<Kelvane::Economy::KV_Currency> lives;
    std::vector<engine::Ref<engine::VoidEvent>> setPendingEvents;
    std::vector<engine::Ref<engine::VoidEvent>> applyPendingEvents;
    std::vector<engine::Ref<engine::VoidEvent>> clearPendingEvents;

    // Marks a life loss as pending, here and in the store.
    void SetPendingLife();
    // When a loss is pending (here or from an earlier run): pays one life
    // (a shortage is the currency's to report) and clears the mark,
    // whatever the payment gave. Otherwise nothing.
    void RemoveLifeIfPending();
    // Forgets a pending loss without paying.
    void ClearPending();

    bool Pending() const { return pending_; }

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    bool pending_ = false;
    engine::Connections listening_;
};
