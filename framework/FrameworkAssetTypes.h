#pragma once

namespace engine {
class AssetRegistry;
}

namespace Kelvane {

// The one place that registers everything content may author of the core
// framework: value sources and events, utilities, pools, managed assets,
// themes, audio and haptics; each family's own Register... function lists its types. Runs once
// per registry.
void RegisterFrameworkAssetTypes(engine::AssetRegistry& registry);

}  // namespace Kelvane
