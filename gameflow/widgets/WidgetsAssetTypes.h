#pragma once

namespace engine {
class AssetRegistry;
}

namespace Kelvane::UI {

// Registers "KV_UIPack", the sprite pack of the standard buttons and end
// screens. The widgets themselves are scene components wired by scene
// builders. Runs once per registry; RegisterPanelsAssetTypes calls it.
void RegisterWidgetsAssetTypes(engine::AssetRegistry& registry);

}  // namespace Kelvane::UI
