/*
 * Keeps the registry in a service of the current runtime, and every operation reaches it through
 * Entries, so a call works on the map of whichever runtime is current. The header's templates turn
 * their type into a type_index and end up here.
 */
#include "framework/managed/KV_InstanceLocator.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace Kelvane::Utility {

namespace {

struct LocatorState {
    KV_InstanceLocator::Map objects;
};

KV_InstanceLocator::Map& Entries() {
    return engine::Runtime::Current().Service<LocatorState>().objects;
}

}  // namespace

void KV_InstanceLocator::Init() { Entries() = Map(); }

void KV_InstanceLocator::Register(std::type_index key, engine::Object* thing) {
    if (thing == nullptr) return;
    Map& objects = Entries();
    // A taken key is left untouched by try_emplace, so the warning also comes when the same object
    // is registered twice or the earlier one has been destroyed.
    auto [it, added] = objects.try_emplace(key, thing);
    if (!added) {
        engine::Log::Warning("Instance Locator: Object reference has been overridden.");
        it->second = thing;
    }
}

bool KV_InstanceLocator::IsRegistered(std::type_index key) { return Entries().contains(key); }

void KV_InstanceLocator::Unregister(std::type_index key) { Entries().erase(key); }

void KV_InstanceLocator::Clear() { Entries().clear(); }

// This is the live map, not a snapshot: later registrations and removals show through the
// reference.
const KV_InstanceLocator::Map& KV_InstanceLocator::Objects() { return Entries(); }

engine::Object* KV_InstanceLocator::Find(std::type_index key) {
    const Map& objects = Entries();
    auto it = objects.find(key);
    return it != objects.end() ? it->second.Get() : nullptr;
}

}  // namespace Kelvane::Utility
