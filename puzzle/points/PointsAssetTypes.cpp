/*
 * Binds each authored key to the PointsSettings member it fills and attaches Problem as the check
 * on the result. When BeginModule returns false, nothing is described.
 */
#include "puzzle/points/PointsAssetTypes.h"

#include "engine/assets/AssetRegistry.h"
#include "puzzle/points/PointsSettings.h"

void RegisterPointsAssetTypes(engine::AssetRegistry& registry) {
    if (!registry.BeginModule("puzzle.points")) return;
    engine::AssetType<PointsSettings>(registry, "PointsSettings")
        .Field("barCapacity", &PointsSettings::barCapacity)
        .Field("ringBonus", &PointsSettings::ringBonus)
        .Field("comboBonus", &PointsSettings::comboBonus)
        .Field("targetMovesPoints", &PointsSettings::targetMovesPoints)
        .Field("targetMovesPointsDiminisher", &PointsSettings::targetMovesPointsDiminisher)
        .Check(&PointsSettings::Problem);
}
