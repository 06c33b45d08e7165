/*
 * Connects `response` to the piece event on enable and drops that connection on disable; with no
 * event set, enabling connects nothing.
 */
#include "puzzle/pieces/BrickPieceDataEventListener.h"

engine::AtomHandler<Piece> BrickPieceDataEventListener::Forwarder() {
    return engine::AtomHandler<Piece>::Member<&engine::Callback<const Piece&>::Invoke>(&response);
}

void BrickPieceDataEventListener::OnEnable() {
    if (BrickPieceDataEvent* target = event.Get()) listening_ = target->Connect(Forwarder());
}

void BrickPieceDataEventListener::OnDisable() { listening_.Reset(); }
