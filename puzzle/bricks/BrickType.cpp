/*
 * Gives the hooks defaults that do nothing, so a kind overrides just those it reacts to.
 */
#include "puzzle/bricks/BrickType.h"

void BrickType::InitBrick(BrickInstance*, GridCoords, Tower*) {}
void BrickType::OnPreviewFade(float, Tower*, int32_t) {}
void BrickType::OnClearPreview(Tower*, int32_t) {}
void BrickType::OnBeforeBrickDrop(BrickInstance*, GridCoords, Tower*) {}
void BrickType::OnBrickDropped(BrickInstance*, GridCoords, Tower*) {}
void BrickType::LightUpAnimation(float, BrickInstance*) {}
void BrickType::ExplosionAnimation(BrickInstance*) {}
// Without an override the first hit destroys the brick, even in a cell that has no object.
bool BrickType::HitForDestroy(BrickInstance*, GridCoords, Tower*) { return true; }
void BrickType::OnBrickDestroy(BrickInstance*, GridCoords, Tower*) {}
void BrickType::SetHits(BrickInstance*, int32_t) {}
