#pragma once

namespace engine {
class AssetRegistry;
}

// Registers what content may author of the animations (runs once per
// registry; RegisterPuzzleAssetTypes calls it; it registers the framework's
// utilities first, which bring the curve key record "AnimationCurveKey"):
// "AnimationCurveVariable" ("keys", in any order: sorted when loaded), the
// abstract "PieceAnimation",
// "PieceAnimation_Drop" (with the enum "RingOrder"),
// "PieceAnimation_RingExplosion" and "PieceAnimation_Scale".
void RegisterAnimationAssetTypes(engine::AssetRegistry& registry);
