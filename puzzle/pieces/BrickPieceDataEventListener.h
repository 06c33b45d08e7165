#pragma once

#include "engine/core/Connection.h"
#include "engine/core/Delegate.h"
#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"
#include "puzzle/pieces/BrickPieceDataEvent.h"
#include "puzzle/pieces/Piece.h"

// Forwards each raise of one piece event to `response`, a callback list
// bound by the scene builder, while the listener is enabled.
class BrickPieceDataEventListener : public engine::Behaviour {
  public:
    engine::Ref<BrickPieceDataEvent> event;
    engine::Callback<const Piece&> response;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    engine::AtomHandler<Piece> Forwarder();

    // The forwarder put on `event` at OnEnable; a later change of `event`
    // still takes it off the event it went on.
    engine::Connection listening_;
};
