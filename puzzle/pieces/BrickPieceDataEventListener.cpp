#include "puzzle/pieces/BrickPieceDataEventListener.h"

engine::AtomHandler<Piece> BrickPieceDataEventListener::Forwarder() {
    return engine::AtomHandler<Piece>::Member<&engine::Callback<const Piece&>::Invoke>(&response);
}

void BrickPieceDataEventListener::OnEnable() {
    registered_ = event;
    if (BrickPieceDataEvent* target = registered_.Get()) target->Register(Forwarder());
}

void BrickPieceDataEventListener::OnDisable() {
    if (BrickPieceDataEvent* target = registered_.Get()) target->Unregister(Forwarder());
    registered_.Reset();
}
