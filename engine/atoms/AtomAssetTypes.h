#pragma once

#include <string>
#include <type_traits>

#include "engine/assets/Asset.h"
#include "engine/assets/AssetRegistry.h"
#include "engine/atoms/AtomConstant.h"
#include "engine/atoms/AtomEvent.h"
#include "engine/atoms/AtomValue.h"
#include "engine/atoms/AtomVariable.h"

namespace engine {

namespace detail {
// Content can author a value of T unless T references something that is not
// an asset (a scene object): scene builders set those.
template <class T>
constexpr bool AtomValueIsAuthored() {
    using Target = typename RefTarget<T>::Type;
    return std::is_void_v<Target> || std::is_base_of_v<Asset, Target>;
}
}  // namespace detail

// Registers the shared asset family of one value type under `prefix`:
// "<prefix>Event", "<prefix>PairEvent", "<prefix>Constant" (authored field
// "value") and "<prefix>Variable" (authored field "initialValue"). Modules
// with value types of their own call it from their registration function,
// after registering T itself when T is an enum, record or custom value.
template <class T>
void RegisterAtomTypes(AssetRegistry& registry, const std::string& prefix) {
    AssetType<AtomEvent<T>>(registry, prefix + "Event");
    AssetType<AtomEvent<AtomPair<T>>>(registry, prefix + "PairEvent");
    if constexpr (detail::AtomValueIsAuthored<T>()) {
        AssetType<AtomConstant<T>>(registry, prefix + "Constant")
            .Field("value", AtomConstant<T>::ValueField());
        AssetType<AtomVariable<T>>(registry, prefix + "Variable")
            .Field("initialValue", AtomVariable<T>::InitialValueField());
    } else {
        AssetType<AtomConstant<T>>(registry, prefix + "Constant");
        AssetType<AtomVariable<T>>(registry, prefix + "Variable");
    }
}

// Registers the engine's own atom types: "VoidEvent" and the families of
// Bool, Int, Float, Double, String, Vector2, Vector3 and GameObject (whose
// values are set by scene builders, not authored), and the abstract
// "IntCondition" that conditions over an int derive from. The Vector2 and Vector3
// value forms are the registry's own. Runs once per registry.
void RegisterAtomAssetTypes(AssetRegistry& registry);

}  // namespace engine
