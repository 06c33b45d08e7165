#pragma once

namespace engine {
class AssetRegistry;
}

// Registers what content may author of the level-state family (runs once
// per registry; RegisterPuzzleAssetTypes calls it): "LoggerObject", with no
// fields.
void RegisterLevelStateAssetTypes(engine::AssetRegistry& registry);
