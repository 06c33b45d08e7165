#pragma once

namespace engine {
class AssetRegistry;
}

// Registers what content may author of the board's touch input: the enum
// "InputControllerMode" (by name or number) and its shared assets
// "InputControllerModeEvent" (the mode request), "InputControllerModePairEvent",
// "InputControllerModeConstant" ("value") and "InputControllerModeVariable"
// ("initialValue"), together with the framework's atom types that the
// controller's settings and events are wired to. The controller itself is a
// scene component wired by scene builders. Runs once per registry.
void RegisterInputAssetTypes(engine::AssetRegistry& registry);
