/*
 * Fills a registry with the built-in atom types, sending each value type through RegisterAtomTypes
 * and adding the void event and the int condition directly.
 */
#include "engine/atoms/AtomAssetTypes.h"

#include "engine/atoms/Atoms.h"

namespace engine {

void RegisterAtomAssetTypes(AssetRegistry& registry) {
    // When BeginModule returns false, nothing below is registered.
    if (!registry.BeginModule("engine.atoms")) return;
    AssetType<VoidEvent>(registry, "VoidEvent");
    RegisterAtomTypes<bool>(registry, "Bool");
    RegisterAtomTypes<int32_t>(registry, "Int");
    RegisterAtomTypes<float>(registry, "Float");
    RegisterAtomTypes<double>(registry, "Double");
    RegisterAtomTypes<std::string>(registry, "String");
    RegisterAtomTypes<Vector2>(registry, "Vector2");
    RegisterAtomTypes<Vector3>(registry, "Vector3");
    RegisterAtomTypes<Ref<GameObject>>(registry, "GameObject");
    // Abstract: content authors the conditions derived from it.
    AssetType<IntCondition>(registry, "IntCondition");
}

}  // namespace engine
