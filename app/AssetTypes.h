#pragma once

namespace engine {
class AssetRegistry;
}

namespace app {

// Registers every asset type the game's content may name, module by module.
// Called once per runtime before content loads (the app and scene tests).
void RegisterAllAssetTypes(engine::AssetRegistry& registry);

}  // namespace app
