#include "framework/managed/KV_RegisterToInstanceLocator.h"

#include <typeinfo>

#include "framework/managed/KV_InstanceLocator.h"

namespace Kelvane::Utility {

void KV_RegisterToInstanceLocator::OnEnable() {
    engine::Component* target = component.Get();
    if (target == nullptr) return;
    key_ = std::type_index(typeid(*target));
    registered_ = engine::Ref<engine::Object>(target);
    holdsEntry_ = true;
    KV_InstanceLocator::Register(key_, target);
}

void KV_RegisterToInstanceLocator::OnDisable() {
    if (!holdsEntry_) return;
    holdsEntry_ = false;
    // Only our own entry goes: when another object has overridden the key
    // since, it stays registered.
    const KV_InstanceLocator::Map& objects = KV_InstanceLocator::Objects();
    auto it = objects.find(key_);
    if (it != objects.end() && it->second == registered_) KV_InstanceLocator::Unregister(key_);
    registered_.Reset();
}

}  // namespace Kelvane::Utility
