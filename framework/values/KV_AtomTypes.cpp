/*
 * Registers the content form of the atom value sources, child events and event sources, along with
 * the two enums that pick their modes. RegisterAtomFrameworkTypes first has the engine register
 * its own atom types, then passes each concrete class to one of three templates according to its
 * kind. The templates work because classes of one kind inherit the same member names from a shared
 * base template.
 */
#include "framework/values/KV_AtomTypes.h"

#include "engine/assets/AssetRegistry.h"
#include "engine/atoms/AtomAssetTypes.h"
#include "framework/values/KV_AtomChildEvent.h"
#include "framework/values/KV_AtomEventReference.h"
#include "framework/values/KV_AtomReference.h"

namespace Kelvane {

namespace {

// A value source nested in an asset. The per-scene instancer is a scene
// component, so content cannot name it; nor a scene-object inline value.
template <class R>
void RegisterValueSource(engine::AssetRegistry& registry, const char* name) {
    // Kept in a local because the "value" field is added only for some types.
    engine::RecordType<R> type(registry, name);
    type.Field("mode", &R::mode);
    // Decided at compile time, so no field description is instantiated for a value type that
    // content cannot write. A reference without the field keeps its default inline value until
    // code sets it.
    if constexpr (engine::detail::AtomValueIsAuthored<typename R::ValueType>()) {
        type.Field("value", &R::value);
    }
    // With no field for variableInstancer, content that picks Instancer mode gets a source that
    // reads as zero and ignores writes until code assigns the instancer.
    type.Field("constant", &R::constant).Field("variable", &R::variable);
}

// Child events are registered as assets of their own, unlike the two kinds of source, which are
// records held inside other content.
template <class E>
void RegisterChildEvent(engine::AssetRegistry& registry, const char* name) {
    engine::AssetType<E>(registry, name).Field("mainEvent", &E::mainEvent);
}

// None of these fields has the value type T itself, so the void event source fits the same
// template. eventInstancerValue is left out, so Instancer mode does nothing until code sets it.
template <class R>
void RegisterEventSource(engine::AssetRegistry& registry, const char* name) {
    engine::RecordType<R>(registry, name)
        .Field("mode", &R::mode)
        .Field("eventValue", &R::eventValue)
        .Field("childEventValue", &R::childEventValue);
}

}  // namespace

void RegisterAtomFrameworkTypes(engine::AssetRegistry& registry) {
    // Stands before the module check, so it runs on every call, even when the rest is skipped.
    engine::RegisterAtomAssetTypes(registry);
    if (!registry.BeginModule("framework.atoms")) return;
    // Maps the names to the enumerators; a mode added to the enum needs an entry here as well to
    // have a name.
    engine::RegisterEnum<AtomReferenceMode>(registry, "AtomReferenceMode",
                                            {{"Value", AtomReferenceMode::Value},
                                             {"Constant", AtomReferenceMode::Constant},
                                             {"Variable", AtomReferenceMode::Variable},
                                             {"Instancer", AtomReferenceMode::Instancer}});
    engine::RegisterEnum<AtomEventReferenceMode>(
        registry, "AtomEventReferenceMode",
        {{"Event", AtomEventReferenceMode::Event},
         {"ChildEvent", AtomEventReferenceMode::ChildEvent},
         {"Instancer", AtomEventReferenceMode::Instancer}});
    // The concrete class is registered, not its KV_AtomReference base, so a new value type needs
    // its own class and its own line here.
    RegisterValueSource<KV_AtomBoolReference>(registry, "KV_AtomBoolReference");
    RegisterValueSource<KV_AtomIntReference>(registry, "KV_AtomIntReference");
    RegisterValueSource<KV_AtomFloatReference>(registry, "KV_AtomFloatReference");
    // Double exists as a value source only; it has no child event or event source below.
    RegisterValueSource<KV_AtomDoubleReference>(registry, "KV_AtomDoubleReference");
    RegisterValueSource<KV_AtomStringReference>(registry, "KV_AtomStringReference");
    RegisterValueSource<KV_AtomVector2Reference>(registry, "KV_AtomVector2Reference");
    RegisterValueSource<KV_AtomVector3Reference>(registry, "KV_AtomVector3Reference");
    RegisterValueSource<KV_AtomSceneObjectReference>(registry, "KV_AtomSceneObjectReference");
    RegisterChildEvent<KV_AtomBoolChildEvent>(registry, "KV_AtomBoolChildEvent");
    RegisterChildEvent<KV_AtomIntChildEvent>(registry, "KV_AtomIntChildEvent");
    RegisterChildEvent<KV_AtomFloatChildEvent>(registry, "KV_AtomFloatChildEvent");
    RegisterChildEvent<KV_AtomStringChildEvent>(registry, "KV_AtomStringChildEvent");
    RegisterChildEvent<KV_AtomVector2ChildEvent>(registry, "KV_AtomVector2ChildEvent");
    RegisterChildEvent<KV_AtomVector3ChildEvent>(registry, "KV_AtomVector3ChildEvent");
    RegisterChildEvent<KV_AtomSceneObjectChildEvent>(registry, "KV_AtomSceneObjectChildEvent");
    // Void appears among the events only, since a value source must hold a T.
    RegisterChildEvent<KV_AtomVoidChildEvent>(registry, "KV_AtomVoidChildEvent");
    RegisterEventSource<KV_AtomBoolEventReference>(registry, "KV_AtomBoolEventReference");
    RegisterEventSource<KV_AtomIntEventReference>(registry, "KV_AtomIntEventReference");
    RegisterEventSource<KV_AtomFloatEventReference>(registry, "KV_AtomFloatEventReference");
    RegisterEventSource<KV_AtomStringEventReference>(registry, "KV_AtomStringEventReference");
    RegisterEventSource<KV_AtomVector2EventReference>(registry, "KV_AtomVector2EventReference");
    RegisterEventSource<KV_AtomVector3EventReference>(registry, "KV_AtomVector3EventReference");
    RegisterEventSource<KV_AtomSceneObjectEventReference>(registry,
                                                          "KV_AtomSceneObjectEventReference");
    RegisterEventSource<KV_AtomVoidEventReference>(registry, "KV_AtomVoidEventReference");
}

}  // namespace Kelvane
