#pragma once

#include "engine/atoms/AtomEvent.h"
#include "framework/values/KV_SimpleAtomListener.h"
#include "puzzle/pieces/Piece.h"

// Carries a piece between the board's components: the dropper's
// piece-spawned and piece-dropped events. Raise it with Piece::Copy of the
// piece, so no handler shares the raiser's lists.
using BrickPieceDataEvent = engine::AtomEvent<Piece>;

// Forwards raises of a list of piece events to a callback list bound by the
// scene builder.
class BrickPieceDataSimpleListener
    : public Kelvane::KV_SimpleAtomListener<Piece, BrickPieceDataEvent> {};
