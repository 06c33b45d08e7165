#pragma once

namespace engine {
class AssetRegistry;
}

namespace Kelvane::UI {

// Registers "KV_UISettings" and "KV_TutorialType", after the widgets' types
// they refer to (RegisterWidgetsAssetTypes). The panels are scene components
// wired by scene builders. Runs once per registry;
// RegisterGameflowAssetTypes calls it.
void RegisterPanelsAssetTypes(engine::AssetRegistry& registry);

}  // namespace Kelvane::UI
