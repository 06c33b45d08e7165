#pragma once

#include <cstdint>

#include "engine/core/Object.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Behaviour.h"
#include "framework/pools/KV_PoolObject.h"
#include "puzzle/bricks/BrickRole.h"

// The scene side of one brick: a component on each pooled brick object,
// carrying the brick's role and hit count. The object belongs to its kind's
// pool; whoever holds it on the board only borrows it and gives it back with
// Recycle, never destroys it during play. Kinds that need extra visuals
// derive their own instance (the brick template then carries that class).
class BrickInstance : public engine::Behaviour {
  public:
    // Set by the kind's SpawnBrick.
    BrickRole role = BrickRole::Goal;
    engine::Ref<Kelvane::KV_PoolObject> pool;
    // The object's mesh holder and renderer, set on the template.
    engine::Ref<engine::MeshFilter> meshFilter;
    engine::Ref<engine::MeshRenderer> meshRenderer;

    // Hits taken. Only hard bricks and bombs give it meaning, but the tower
    // saves it for every brick.
    int32_t Hits() const { return hits_; }
    void SetHits(int32_t hits) { hits_ = hits; }

    // Whether the brick's object is active itself.
    bool Active() const;

    // Hands the object back to `pool` after BeforeRecycle; a brick that came
    // from no pool is left untouched.
    void Recycle();

  protected:
    // Called just before the object goes back to its pool: instances with
    // running visuals stop them here.
    virtual void BeforeRecycle() {}

  private:
    int32_t hits_ = 0;
};
