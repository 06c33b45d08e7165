#pragma once

namespace engine {
class AssetRegistry;
}

// The one place that registers everything content may author of the puzzle:
// the framework's types and the render types it builds on, then each family
// of the board (meshes, brick kinds, board, pieces, animations, level,
// points, rules, input, perks, saved game, level state); each family's own
// Register... function lists its types. Runs once per registry.
void RegisterPuzzleAssetTypes(engine::AssetRegistry& registry);
