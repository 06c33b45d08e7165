#pragma once

#include "engine/assets/Asset.h"
#include "engine/atoms/AtomEvent.h"
#include "engine/core/Object.h"
#include "engine/services/Haptics.h"

namespace Kelvane::Vibrations {

// A haptic kind as an asset that scenes and events pass around (content
// type "KV_HapticType"; `type` is authored as "hapticType", since "type"
// names the asset's own type).
class KV_HapticType : public engine::Asset {
  public:
    using engine::Asset::Asset;

    engine::HapticKind type = engine::HapticKind::Selection;
};

// An event asset carrying a haptic kind (content type "KV_HapticTypeEvent"):
// the vibration manager's requests.
class KV_HapticTypeEvent : public engine::AtomEvent<engine::Ref<KV_HapticType>> {
  public:
    using engine::AtomEvent<engine::Ref<KV_HapticType>>::AtomEvent;
};

}  // namespace Kelvane::Vibrations
