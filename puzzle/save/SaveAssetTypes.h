#pragma once

namespace engine {
class AssetRegistry;
}

// Registers what content may author of the saved game (runs once per
// registry; RegisterPuzzleAssetTypes calls it): "BrickTypeDictionary" with
// "dictionary", the id byte of every brick kind as { "keys": [kind names],
// "values": [bytes] }. Bytes run from 0 to 254 and are unique; a kind is
// named once.
void RegisterSaveAssetTypes(engine::AssetRegistry& registry);
