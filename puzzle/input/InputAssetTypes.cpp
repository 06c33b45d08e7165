/*
 * Registers the input mode enum and its atom types with the asset registry, after the framework
 * types they sit beside.
 */
#include "puzzle/input/InputAssetTypes.h"

#include "engine/assets/AssetRegistry.h"
#include "engine/atoms/AtomAssetTypes.h"
#include "framework/values/KV_AtomTypes.h"
#include "puzzle/input/InputControllerMode.h"

void RegisterInputAssetTypes(engine::AssetRegistry& registry) {
    // Stands before the module guard, so it runs on every call.
    Kelvane::RegisterAtomFrameworkTypes(registry);
    if (!registry.BeginModule("puzzle.input")) return;
    engine::RegisterEnum<InputControllerMode>(registry, "InputControllerMode",
                                              {{"Disabled", InputControllerMode::Disabled},
                                               {"Enabled", InputControllerMode::Enabled},
                                               {"DragOnly", InputControllerMode::DragOnly},
                                               {"TapOnly", InputControllerMode::TapOnly}});
    // The name is a stem: the event asset becomes "InputControllerModeEvent".
    engine::RegisterAtomTypes<InputControllerMode>(registry, "InputControllerMode");
}
