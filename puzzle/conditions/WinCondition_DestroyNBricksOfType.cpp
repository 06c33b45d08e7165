/*
 * Counts destroyed bricks down through an event and does not look at the board. LevelInit has to
 * run before the first check: until it loads the counter, remaining is 0 and CheckCondition would
 * succeed at once.
 */
#include "puzzle/conditions/WinCondition_DestroyNBricksOfType.h"

#include <algorithm>

#include "engine/atoms/AtomEvent.h"

void WinCondition_DestroyNBricksOfType::LevelInit(Tower*, PieceDropper*) {
    remaining = Amount();
    listening_ = engine::ConnectIfPresent<&WinCondition_DestroyNBricksOfType::OnBrickDestroyed>(
        onBrickDestroyed, this);
}

void WinCondition_DestroyNBricksOfType::LevelDeinit(Tower*, PieceDropper*) { listening_.Reset(); }

bool WinCondition_DestroyNBricksOfType::Counts(const BrickType* kind) const {
    // anyType overrides type, so even a cell without a kind counts then.
    return anyType || (kind != nullptr && kind == type.Get());
}

bool WinCondition_DestroyNBricksOfType::IsPartOfGameOverCondition(BrickType* kind, BrickInstance*,
                                                                  Tower*) const {
    return Counts(kind);
}

BrickInstance* WinCondition_DestroyNBricksOfType::GetBrickInstance(
    const engine::Vector3& position, const engine::Quaternion& rotation,
    engine::Transform* parent) {
    return SpawnGoalBrick(type.Get(), position, rotation, parent);
}

void WinCondition_DestroyNBricksOfType::OnBrickDestroyed(const GridCell& cell) {
    // Stops at 0: with 1 remaining, two matching bricks leave 0, not -1.
    if (Counts(cell.brickType.Get())) remaining = std::max(0, remaining - 1);
}

engine::Routine WinCondition_DestroyNBricksOfType::CheckCondition(GameplayRulesManager*, Tower*,
                                                                  PieceDropper*) {
    SetSuccess(remaining <= 0);
    co_return;
}
