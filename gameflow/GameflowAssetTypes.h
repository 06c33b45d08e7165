#pragma once

namespace engine {
class AssetRegistry;
}

namespace Kelvane::LevelManagement {

// The one place that registers everything content may author of the game
// flow, with the framework's types it builds on: the game state family
// (RegisterStateAssetTypes), the levels family (RegisterLevelsAssetTypes),
// the economy and the in-level interface's settings and packs
// (Kelvane::UI::RegisterPanelsAssetTypes).
// Runs once per registry.
void RegisterGameflowAssetTypes(engine::AssetRegistry& registry);

}  // namespace Kelvane::LevelManagement
