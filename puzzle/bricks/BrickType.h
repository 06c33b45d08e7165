#pragma once

#include <cstdint>

#include "engine/assets/Asset.h"
#include "engine/core/Object.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "framework/pools/KV_PoolObject.h"
#include "puzzle/board/GridCoords.h"
#include "puzzle/bricks/BrickRole.h"

namespace engine {
class Material;
class Transform;
}  // namespace engine

class BrickInstance;
class Tower;

// A kind of brick: a shared data asset that decides how its bricks look,
// whether and when they break, what they are worth and what they do when
// dropped, destroyed or previewed. The board, the rules and the preview
// never test a brick's class; they call these hooks. Kinds are referenced by
// grids, pieces and level data; their brick objects come from `brickPool`.
//
// Hooks receive the brick as a pointer: a cell that a rule filled without an
// object of its own passes none, and hooks that need the object do nothing
// then. `tower` is the calling tower; kinds that do not look at it accept
// none.
class BrickType : public engine::Asset {
  public:
    // Points for destroying one brick of this kind.
    int32_t pointsValue = 1;
    // This kind's brick objects. The template carries a BrickInstance (or
    // the kind's own subclass of it). Bricks on the board are never taken
    // over by the pool: spawning switches the pool's take-over off.
    engine::Ref<Kelvane::KV_PoolObject> brickPool;

    // False: hits, ring clears, bombs, drills and chains all skip the brick;
    // only a forced removal takes it away.
    virtual bool CanBeDestroyed() const { return true; }
    // A level brick of a kind that counts goes into the tower's objective
    // list, which the objective win condition empties.
    virtual bool CountsAsObjectiveBrick() const { return true; }
    // True: the landing preview draws a ghost brick for this kind; kinds
    // answering false draw their own through the two preview hooks.
    virtual bool ShowDefaultPreview() const { return true; }

    // Called for every brick of the board once the level's bricks are in
    // place (level start, and after a saved game is restored).
    virtual void InitBrick(BrickInstance* brick, GridCoords coords, Tower* tower);
    // While the landing preview fades (t in 0..1), with the grid column the
    // previewed brick would land in.
    virtual void OnPreviewFade(float t, Tower* tower, int32_t gridColumn);
    // When the preview is removed, with the same column.
    virtual void OnClearPreview(Tower* tower, int32_t gridColumn);
    // Right after the tower's drop placed the brick, before the drop
    // animation. `localCoords` is the brick's coordinate within its piece.
    virtual void OnBeforeBrickDrop(BrickInstance* brick, GridCoords localCoords, Tower* tower);
    // After the drop animation, with the brick's grid coordinate.
    virtual void OnBrickDropped(BrickInstance* brick, GridCoords coords, Tower* tower);
    // Takes a brick object from the pool and sets it up at a local pose
    // under `parent`. None when the pool gives nothing (logged).
    virtual BrickInstance* SpawnBrick(BrickRole role, const engine::Vector3& position,
                                      const engine::Quaternion& rotation,
                                      engine::Transform* parent) = 0;
    // A highlight of strength t (0 none, 1 full); called every frame by the
    // ring explosion animation, the chain rules and the preview hooks.
    virtual void LightUpAnimation(float t, BrickInstance* brick);
    // The kind's destruction effect. Callers play it before they hit or
    // destroy the brick.
    virtual void ExplosionAnimation(BrickInstance* brick);
    // Called by the tower's hit after CanBeDestroyed; true: this hit
    // destroys the brick.
    virtual bool HitForDestroy(BrickInstance* brick, GridCoords coords, Tower* tower);
    // Called by the tower when it removes a brick with events on, before
    // the brick-destroyed event.
    virtual void OnBrickDestroy(BrickInstance* brick, GridCoords coords, Tower* tower);
    // Restores a saved hit count.
    virtual void SetHits(BrickInstance* brick, int32_t value);
    // What level-authoring tools show for the kind; the game never reads it.
    virtual engine::Material* MaterialForEditor() const = 0;
    // Whether a level holding this kind is marked as having explosive
    // bricks, which the level computes when it is loaded. The explosive
    // kind answers true, and so does every kind derived from it.
    virtual bool IsExplosiveBrickKind() const { return false; }
};
