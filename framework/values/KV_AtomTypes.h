#pragma once

namespace engine {
class AssetRegistry;
}

namespace Kelvane {

// Registers what content may author of the value sources and event sources:
// the engine's atom asset types (engine::RegisterAtomAssetTypes), the enums
// "AtomReferenceMode" and "AtomEventReferenceMode", every KV_Atom...ChildEvent
// asset type with its "mainEvent" field, and the KV_Atom...Reference and
// KV_Atom...EventReference records nested in other assets ("mode", "value",
// "constant", "variable"; "mode", "eventValue", "childEventValue"). Per-scene
// instancers are scene components and are set by scene builders only.
// Runs once per registry.
void RegisterAtomFrameworkTypes(engine::AssetRegistry& registry);

}  // namespace Kelvane
