#pragma once

#include "engine/scene/GameObject.h"

namespace engine {
class AssetDatabase;
}

class BrickTemplateAsset;

namespace app {

// The object a brick or effect pool hands out, as its template asset
// describes it: an object named after the asset, with a mesh holder, a
// renderer and the brick instance of the asset's form (and the special
// form's light or body), or, for a burst, a one-shot main particle system
// and its tinted fragment systems under a BrickExplosionFX that hands the
// object back once it has played out. Built active.
engine::GameObject& BuildBrickTemplateObject(const BrickTemplateAsset& asset);

// Registers, on the current runtime's scene manager, a prefab for every
// brick template asset in `db` that has no prefab of its name yet, named
// after it; the pools name these as their templates. Call it after every
// content load that may bring templates, before any pool hands out an
// object. Gives the number of prefabs registered.
int RegisterBrickPrefabs(const engine::AssetDatabase& db);

}  // namespace app
