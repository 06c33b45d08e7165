#include "puzzle/rules/special/AddRule_BombExplosion.h"

#include <utility>

#include "engine/routine/Waits.h"
#include "puzzle/animation/PieceAnimation.h"
#include "puzzle/board/Tower.h"
#include "puzzle/board/TowerGrid.h"
#include "puzzle/bricks/BrickInstance.h"
#include "puzzle/bricks/special/BombBrick.h"

namespace {

// Where the ring explosion's per-brick callback lands: the brick's cell in
// the bomb's ring. Lives in the bomb routine's frame while it waits for the
// animation.
struct RingBlast {
    Tower* tower;
    int32_t ring;

    void Destroy(GridCoords local, BrickInstance*) {
        tower->DestroyBrick(GridCoords(ring, local.column), true, true);
    }
};

}  // namespace

void AddRule_BombExplosion::AddBombExplosion(engine::Ref<BrickInstance> brick, GridCoords coords) {
    Append(Bomb{std::move(brick), coords, false});
}

engine::Routine AddRule_BombExplosion::PlayRecord(std::size_t index, GameplayRulesManager*,
                                                  Tower* tower) {
    ++running;
    const GridCoords coords = bombs[index].coords;
    PieceAnimation* explosion = brickExplosion.Get();
    // Outside the grid (the overflow store above the top ring) there is no
    // ring to blow up.
    const bool inGrid = tower != nullptr && coords.ring >= 0 && coords.ring < tower->Grid().Rings();
    if (inGrid && explosion != nullptr) {
        if (bombPieces_.size() <= index) bombPieces_.resize(index + 1);
        bombPieces_[index].SetFromRing(tower->Grid().RingCells(coords.ring));
        RingBlast blast{tower, coords.ring};
        co_await explosion->PlayAnimation(
            Piece::Share(bombPieces_[index]), GridCoords(coords.ring, 0), false, tower,
            PieceAnimation::CompletionCallback(),
            PieceAnimation::BrickCallback::Member<&RingBlast::Destroy>(&blast));
    }
    co_await engine::NextFrame();
    --running;
}

void AddRule_BombExplosion::OnStop() { DropRecords(); }
