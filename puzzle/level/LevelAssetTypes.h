#pragma once

namespace engine {
class AssetRegistry;
}

// Registers what content may author of the levels (runs once per registry;
// RegisterPuzzleAssetTypes calls it): "LevelDataVariable" (no fields: the
// level object publishes into it at run time), the hand-written level
// "LevelAsset" with its records "LevelGrid", "BrickCode" and "PieceCount"
// (checked when loaded: every row as long as the first, at most 65535 rings
// and columns, every character a code, codes one character and not
// repeated, counts 0 to 1000), and the shared code list "BrickLegend". A
// level asset also names a prefab: the app registers one for each.
void RegisterLevelAssetTypes(engine::AssetRegistry& registry);
