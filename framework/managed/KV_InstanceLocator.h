#pragma once

#include <cassert>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

#include "engine/core/Object.h"

namespace Kelvane::Utility {

// A registry of one object per type, kept per runtime (made empty on first
// use, gone with the runtime). Entries hold Refs: an entry whose object was
// destroyed stays registered but reads as none.
class KV_InstanceLocator {
  public:
    using Map = std::unordered_map<std::type_index, engine::Ref<engine::Object>>;

    // Replaces the map with a new empty one.
    static void Init();

    // Registers `thing` under the key type T (which may be an interface the
    // object implements). An absent thing is ignored; a key already taken is
    // overridden with the warning "Instance Locator: Object reference has
    // been overridden.".
    template <class T>
    static void Register(T* thing) {
        static_assert(std::is_base_of_v<engine::Object, T> || std::is_polymorphic_v<T>,
                      "register engine objects, under their own type or an interface of theirs");
        if (thing == nullptr) return;
        engine::Object* object = nullptr;
        if constexpr (std::is_base_of_v<engine::Object, T>)
            object = thing;
        else
            object = dynamic_cast<engine::Object*>(thing);
        assert(object != nullptr && "only engine objects can be registered");
        Register(std::type_index(typeid(T)), object);
    }
    // The same under a key type known at run time.
    static void Register(std::type_index key, engine::Object* thing);

    // The object under the key type T cast to it, or nullptr (no entry, its
    // object destroyed, or not a T).
    template <class T>
    static T* GetRegistered() {
        engine::Object* object = Find(std::type_index(typeid(T)));
        return object != nullptr ? dynamic_cast<T*>(object) : nullptr;
    }

    template <class T>
    static bool IsRegistered() {
        return IsRegistered(std::type_index(typeid(T)));
    }
    static bool IsRegistered(std::type_index key);

    // Removes the key when present.
    template <class T>
    static void Unregister() {
        Unregister(std::type_index(typeid(T)));
    }
    static void Unregister(std::type_index key);

    static void Clear();

    static const Map& Objects();

  private:
    static engine::Object* Find(std::type_index key);
};

}  // namespace Kelvane::Utility
