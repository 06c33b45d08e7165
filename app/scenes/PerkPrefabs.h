#pragma once

#include "engine/scene/GameObject.h"

namespace engine {
class AssetDatabase;
}

class HammerAsset;

namespace app {

// The hammer of the hammer perk: an object named after the hammer asset
// with the swing's animator, the hit's particle effect, its pop animations
// and a HammerInstance holding the asset's timings. Built active (the perk
// hides it at once).
engine::GameObject& BuildHammerObject(const HammerAsset& hammer);

// Registers, on the current runtime's scene manager, a prefab for every
// hammer asset in `db` that has no prefab of its name yet, named after it
// and building its hammer; hammer perks name it as their template. Call it
// after every content load that may bring hammers. Gives the number of
// prefabs registered.
int RegisterHammerPrefabs(const engine::AssetDatabase& db);

}  // namespace app
