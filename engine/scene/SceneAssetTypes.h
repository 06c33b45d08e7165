#pragma once

namespace engine {

class AssetRegistry;

// Registers what content may name of the scene layer: the "Prefab" value (a
// template given as the name of a prefab factory registered on the running
// scene manager; app/ registers the factories before content loads).
// Registering twice does nothing, so every module that authors prefabs calls it.
void RegisterSceneAssetTypes(AssetRegistry& registry);

}  // namespace engine
