#pragma once

#include "engine/atoms/AtomEvent.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "framework/pools/KV_PoolObject.h"

namespace Kelvane::Economy {

// A request to spawn one drop: which pool its object comes from, where it
// appears (a world position, or a screen position in pixels for drops that
// are screen elements) and the amount it carries.
struct KV_DropSpawnData {
    engine::Ref<KV_PoolObject> dropPool;
    engine::Vector3 position;
    float value = 0.0f;
};

// The event asset that carries spawn requests to a drop collector (raised by
// KV_Currency::SpawnDrop and by prize screens).
class KV_DropSpawnDataEvent : public engine::AtomEvent<KV_DropSpawnData> {
  public:
    using engine::AtomEvent<KV_DropSpawnData>::AtomEvent;
};

}  // namespace Kelvane::Economy
