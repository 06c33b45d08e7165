/*
 * Registers a curve key record, then the curve asset whose field holds such keys, then a level
 * data asset without fields, all under the module "puzzle.tower"; nothing is added when
 * BeginModule returns false.
 */
#include "puzzle/TowerAssetTypes.h"

#include "engine/assets/AssetRegistry.h"
#include "puzzle/animation/AnimationCurveVariable.h"
#include "puzzle/level/LevelDataVariable.h"

void RegisterTowerAssetTypes(engine::AssetRegistry& registry) {
    if (!registry.BeginModule("puzzle.tower")) return;
    engine::RecordType<AnimationCurveKey>(registry, "AnimationCurveKey")
        .Field("time", &AnimationCurveKey::time)
        .Field("value", &AnimationCurveKey::value);
    engine::AssetType<AnimationCurveVariable>(registry, "AnimationCurveVariable")
        .Field("keys", &AnimationCurveVariable::keys);
    engine::AssetType<LevelDataVariable>(registry, "LevelDataVariable");
}
