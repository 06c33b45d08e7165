#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/core/Object.h"

namespace engine {

class AssetRegistry;

namespace detail {

enum class ValueKind : uint8_t {
    Bool,
    Int32,
    Int64,
    Float,
    Double,
    String,
    Enum,
    Ref,
    List,
    // A class member that is neither of the above: a registered record or a
    // registered custom value (which one is looked up by type when loading).
    Struct,
};

// How the loader reaches a member of one C++ type. One shape exists per
// member type (ShapeOf), made on first use.
struct ValueShape {
    ValueKind kind = ValueKind::Bool;
    // Enum, Struct: the member's type; Ref: the referenced asset type.
    std::type_index type{typeid(void)};
    // List: the element shape and the vector's operations. Resize empties the
    // list first, so every element starts from its default.
    const ValueShape* element = nullptr;
    void (*resize)(void* list, std::size_t count) = nullptr;
    void* (*at)(void* list, std::size_t index) = nullptr;
    // Enum: stores a (validated) number into the member.
    void (*storeEnum)(void* target, int64_t value) = nullptr;
    // Ref: points the Ref at `asset` (nullptr clears it); false when the asset
    // is not of the referenced type.
    bool (*assignRef)(void* ref, Asset* asset) = nullptr;
};

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
struct RefTarget {
    using Type = void;
};
template <class T>
struct RefTarget<Ref<T>> {
    using Type = T;
};

template <class>
inline constexpr bool kUnsupportedFieldType = false;

template <class M>
const ValueShape& ShapeOf();

template <class M>
ValueShape MakeShape() {
    ValueShape shape;
    if constexpr (std::is_same_v<M, bool>) {
        shape.kind = ValueKind::Bool;
    } else if constexpr (std::is_same_v<M, int32_t>) {
        shape.kind = ValueKind::Int32;
    } else if constexpr (std::is_same_v<M, int64_t>) {
        shape.kind = ValueKind::Int64;
    } else if constexpr (std::is_same_v<M, float>) {
        shape.kind = ValueKind::Float;
    } else if constexpr (std::is_same_v<M, double>) {
        shape.kind = ValueKind::Double;
    } else if constexpr (std::is_same_v<M, std::string>) {
        shape.kind = ValueKind::String;
    } else if constexpr (std::is_enum_v<M>) {
        shape.kind = ValueKind::Enum;
        shape.type = std::type_index(typeid(M));
        shape.storeEnum = [](void* target, int64_t value) {
            *static_cast<M*>(target) = static_cast<M>(value);
        };
    } else if constexpr (!std::is_void_v<typename RefTarget<M>::Type>) {
        using T = typename RefTarget<M>::Type;
        static_assert(std::is_base_of_v<Asset, T>, "content can only reference assets");
        shape.kind = ValueKind::Ref;
        shape.type = std::type_index(typeid(T));
        shape.assignRef = [](void* ref, Asset* asset) {
            if (asset == nullptr) {
                static_cast<Ref<T>*>(ref)->Reset();
                return true;
            }
            T* target = dynamic_cast<T*>(asset);
            if (target == nullptr) return false;
            *static_cast<Ref<T>*>(ref) = Ref<T>(target);
            return true;
        };
    } else if constexpr (IsVector<M>::value) {
        using E = typename M::value_type;
        static_assert(!std::is_same_v<E, bool>,
                      "std::vector<bool> has no addressable elements; use std::vector<int32_t>");
        shape.kind = ValueKind::List;
        shape.element = &ShapeOf<E>();
        shape.resize = [](void* list, std::size_t count) {
            auto& v = *static_cast<M*>(list);
            v.clear();
            v.resize(count);
        };
        shape.at = [](void* list, std::size_t index) -> void* {
            return &(*static_cast<M*>(list))[index];
        };
    } else if constexpr (std::is_class_v<M>) {
        static_assert(std::is_default_constructible_v<M>,
                      "records and custom values in lists must be default-constructible");
        shape.kind = ValueKind::Struct;
        shape.type = std::type_index(typeid(M));
    } else {
        static_assert(
            kUnsupportedFieldType<M>,
            "field types: bool, int32_t, int64_t, float, double, std::string, a registered "
            "enum, Ref<asset>, a registered record or custom value, or a std::vector of "
            "these");
    }
    return shape;
}

template <class M>
const ValueShape& ShapeOf() {
    static const ValueShape shape = MakeShape<M>();
    return shape;
}

// One authored field: its JSON key, what it holds, and how to reach it from
// its owner (an asset or record, passed as a pointer to the registered type).
struct FieldInfo {
    std::string name;
    const ValueShape* shape = nullptr;
    std::function<void*(void*)> address;
    bool required = false;
};

enum class TypeCategory : uint8_t { Asset, Record, Enum, Value };

// Everything registered under one type name.
struct TypeInfo {
    std::string name;
    std::type_index type{typeid(void)};
    TypeCategory category = TypeCategory::Asset;
    const TypeInfo* base = nullptr;

    // Asset and Record: the fields in order, the base type's first.
    std::vector<FieldInfo> fields;

    // Asset: makes a new instance; null for an abstract type (referenced by
    // content, never authored itself).
    std::unique_ptr<Asset> (*create)() = nullptr;
    // Asset: the registered type's pointer (as void*) for a live asset of it.
    void* (*fromAsset)(Asset*) = nullptr;

    // Record: called on each record read from content, after every reference
    // of the load is resolved (e.g. to rebuild a map from its lists).
    std::function<void(void*)> afterLoad;
    // Record: validates a record once references are resolved; a non-empty
    // answer rejects the load with that message, placed at the record.
    std::function<std::string(const void*)> check;
    // Asset: reads what an asset of this type keeps in files of its own
    // beside the content (AssetType::ReadFiles), given the content folder; a
    // non-empty answer rejects the load with that message.
    std::function<std::string(void*, const std::filesystem::path&)> readFiles;

    // Enum: names and their numbers, in registration order.
    bool flags = false;
    std::vector<std::pair<std::string, int64_t>> enumValues;

    // Value: what the JSON form is (for messages) and the reader, which may
    // add a detail to the message. A named value reads a name or null, so a
    // required one must not be null.
    std::string expected;
    bool named = false;
    std::function<bool(const nlohmann::json&, void*, std::string& detail)> read;
    // Named value: what its names name ("prefab") and whether a name is
    // registered. A name that is not may still be given by an asset whose
    // type provides this value; the loader asks once every file is read.
    std::string what;
    std::function<bool(std::string_view)> exists;

    // Asset: the named values whose names an asset of this type also makes
    // valid in content (AssetType::Provides); derived types inherit them.
    std::vector<std::type_index> provides;
    // Whether this asset type, or a base of it, provides named value `value`.
    bool Provides(std::type_index value) const;

    const FieldInfo* FindField(std::string_view fieldName) const;
};

}  // namespace detail

// Every type that content may name, with its authored fields: asset types,
// records nested in them, enums and custom values. The engine's own values
// (Vector2, Vector3, Color) and the base type "Asset" are registered by the
// constructor. One registry per runtime (Current) or one owned by whoever
// loads. Each module has a registration function, called by the app and by
// tests before loading content:
//
//   void RegisterPuzzleAssets(engine::AssetRegistry& r) {
//       if (!r.BeginModule("puzzle")) return;
//       engine::RegisterEnum<BrickRole>(r, "BrickRole", {{"Goal", BrickRole::Goal}, ...});
//       engine::AssetType<BrickType>(r, "BrickType").Field("pointsValue", &BrickType::pointsValue);
//       engine::AssetType<BombBrick>(r, "BombBrick").Base<BrickType>().Field("rule", ...);
//   }
//
// Registration mistakes (a name twice, a base not registered yet) assert.
class AssetRegistry {
  public:
    AssetRegistry();
    ~AssetRegistry();
    AssetRegistry(const AssetRegistry&) = delete;
    AssetRegistry& operator=(const AssetRegistry&) = delete;

    // The current runtime's registry.
    static AssetRegistry& Current();

    // True the first time a module name is given, so a module's registration
    // function can run from several places (its own tests, a dependent
    // module's registration, the app) and register once.
    bool BeginModule(std::string_view module);

    const detail::TypeInfo* FindType(std::string_view name) const;
    const detail::TypeInfo* FindType(std::type_index type) const;
    // The registered name of the asset's own class, or empty when its class
    // is not registered.
    std::string_view TypeNameOf(const Asset& asset) const;

    // Registration mistakes that only show once everything is registered: a
    // field whose enum, record, custom value or referenced asset type was
    // never registered. The loader checks this before reading content.
    std::vector<std::string> CheckComplete() const;

    // Used by the builders below.
    detail::TypeInfo& Add(std::unique_ptr<detail::TypeInfo> info);

  private:
    std::vector<std::unique_ptr<detail::TypeInfo>> types_;
    std::map<std::string, detail::TypeInfo*, std::less<>> byName_;
    std::map<std::type_index, detail::TypeInfo*> byType_;
    std::vector<std::string> modules_;
};

namespace detail {

// Field-list building shared by asset and record types. T is the registered
// type; owners reach the loader as T* (passed as void*).
template <class T, class Self>
class FieldListBuilder {
  public:
    // Inherits the base type's fields (they come first). Call before Field;
    // the base must already be registered.
    template <class B>
    Self& Base() {
        static_assert(std::is_base_of_v<B, T> && !std::is_same_v<B, T>, "not a base class");
        const TypeInfo* base = registry_->FindType(std::type_index(typeid(B)));
        assert(base != nullptr && "register the base type first");
        assert(info_->fields.empty() && "call Base before Field");
        if (base == nullptr) return self();
        assert(base->category == info_->category);
        info_->base = base;
        for (const FieldInfo& field : base->fields) {
            FieldInfo copy = field;
            copy.address = [inner = field.address](void* owner) {
                return inner(static_cast<B*>(static_cast<T*>(owner)));
            };
            info_->fields.push_back(std::move(copy));
        }
        return self();
    }

    // An authored field; its kind follows from the member's type. C is T or a
    // base class of T that declares the member.
    template <class M, class C>
    Self& Field(std::string name, M C::*member) {
        static_assert(std::is_base_of_v<C, T>, "the member must belong to the registered type");
        assert(!name.empty());
        assert(info_->FindField(name) == nullptr && "field registered twice");
        assert((info_->category != TypeCategory::Asset || (name != "type" && name != "name")) &&
               "\"type\" and \"name\" are the asset object's own keys");
        FieldInfo field;
        field.name = std::move(name);
        field.shape = &ShapeOf<M>();
        field.address = [member](void* owner) -> void* {
            return &(static_cast<C*>(static_cast<T*>(owner))->*member);
        };
        info_->fields.push_back(std::move(field));
        return self();
    }

    // Makes the field added last required: content must give it (and a
    // reference or named value must not be null).
    Self& Required() {
        assert(!info_->fields.empty());
        if (!info_->fields.empty()) info_->fields.back().required = true;
        return self();
    }

  protected:
    FieldListBuilder(AssetRegistry& registry, std::string name, TypeCategory category)
        : registry_(&registry) {
        auto info = std::make_unique<TypeInfo>();
        info->name = std::move(name);
        info->type = std::type_index(typeid(T));
        info->category = category;
        info_ = &registry.Add(std::move(info));
    }

    Self& self() { return static_cast<Self&>(*this); }

    AssetRegistry* registry_;
    TypeInfo* info_;
};

}  // namespace detail

// Registers an asset type under the name content uses in "type". An abstract
// (or not default-constructible) type can be a base and a reference target
// but cannot be authored itself.
template <class T>
class AssetType : public detail::FieldListBuilder<T, AssetType<T>> {
    static_assert(std::is_base_of_v<Asset, T>, "asset types derive engine::Asset");
    using Builder = detail::FieldListBuilder<T, AssetType<T>>;

  public:
    AssetType(AssetRegistry& registry, std::string name)
        : Builder(registry, std::move(name), detail::TypeCategory::Asset) {
        if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
            this->info_->create = []() -> std::unique_ptr<Asset> { return std::make_unique<T>(); };
        }
        this->info_->fromAsset = [](Asset* asset) -> void* { return static_cast<T*>(asset); };
    }

    // Makes every asset of this type count as a name of the named value V
    // wherever content expects one, in the load that brings the asset and in
    // later ones: a level pack may name a level asset as its prefab. Whoever
    // owns V's names registers these once the load is done (the app makes a
    // prefab of each level asset); until then the name is known to content
    // only.
    template <class V>
    AssetType& Provides() {
        this->info_->provides.emplace_back(typeid(V));
        return *this;
    }

    // Validates each asset of this type read from content, once every
    // reference of the load is resolved: an empty answer accepts it; any
    // other answer rejects the whole load with that text, named with the
    // file and the asset. Only assets of exactly this type are checked.
    AssetType& Check(std::function<std::string(const T&)> check) {
        this->info_->check = [check = std::move(check)](const void* asset) {
            return check(*static_cast<const T*>(asset));
        };
        return *this;
    }

    // Reads what each asset of this type keeps in a file of its own that its
    // fields name (a sound's samples), once the rest of the load is found
    // sound and before any OnLoad. `folder` is the load's content folder
    // (LoadOptions::folder), which the names are relative to. An empty
    // answer accepts the asset; any other answer rejects the whole load with
    // that text, named with the JSON file and the asset. Derived types run
    // their bases' readers too.
    AssetType& ReadFiles(std::function<std::string(T&, const std::filesystem::path& folder)> read) {
        this->info_->readFiles = [read = std::move(read)](void* asset,
                                                          const std::filesystem::path& folder) {
            return read(*static_cast<T*>(asset), folder);
        };
        return *this;
    }
};

// Registers a plain record (a struct nested in assets, alone or in lists)
// with its own field list. Records must be default-constructible; a missing
// key keeps the member's initialiser.
template <class T>
class RecordType : public detail::FieldListBuilder<T, RecordType<T>> {
    static_assert(std::is_class_v<T> && std::is_default_constructible_v<T>);
    static_assert(!std::is_base_of_v<Object, T>, "records are plain structs, not objects");
    using Builder = detail::FieldListBuilder<T, RecordType<T>>;

  public:
    RecordType(AssetRegistry& registry, std::string name)
        : Builder(registry, std::move(name), detail::TypeCategory::Record) {}

    // Called on each record of this type read from content, once every
    // reference of the load is resolved and before any OnLoad.
    RecordType& AfterLoad(std::function<void(T&)> hook) {
        this->info_->afterLoad = [hook = std::move(hook)](void* record) {
            hook(*static_cast<T*>(record));
        };
        return *this;
    }

    // Validates each record of this type read from content, once every
    // reference is resolved and before any AfterLoad: an empty answer
    // accepts it; any other answer rejects the whole load with that text,
    // named with the file, the asset and the field holding the record.
    RecordType& Check(std::function<std::string(const T&)> check) {
        this->info_->check = [check = std::move(check)](const void* record) {
            return check(*static_cast<const T*>(record));
        };
        return *this;
    }
};

template <class E>
struct EnumName {
    std::string_view name;
    E value;
};

namespace detail {
template <class E>
void AddEnum(AssetRegistry& registry, std::string name, std::initializer_list<EnumName<E>> values,
             bool flags) {
    static_assert(std::is_enum_v<E>);
    auto info = std::make_unique<TypeInfo>();
    info->name = std::move(name);
    info->type = std::type_index(typeid(E));
    info->category = TypeCategory::Enum;
    info->flags = flags;
    for (const EnumName<E>& v : values)
        info->enumValues.emplace_back(std::string(v.name), static_cast<int64_t>(v.value));
    registry.Add(std::move(info));
}
}  // namespace detail

// An enum read from its name ("Drop") or from one of its numbers (1).
template <class E>
void RegisterEnum(AssetRegistry& registry, std::string name,
                  std::initializer_list<EnumName<E>> values) {
    detail::AddEnum(registry, std::move(name), values, false);
}

// A flags enum: a name, a list of names (combined), or a number made only of
// the registered bits (0 included).
template <class E>
void RegisterFlags(AssetRegistry& registry, std::string name,
                   std::initializer_list<EnumName<E>> values) {
    detail::AddEnum(registry, std::move(name), values, true);
}

// A custom value kind (vectors, colours, curves): `expected` describes its
// JSON form for messages ("an array of 3 numbers [x, y, z]"); `reader` fills
// the value and returns false when the JSON does not have that form.
template <class T>
void RegisterValue(AssetRegistry& registry, std::string name, std::string expected,
                   std::function<bool(const nlohmann::json&, T&)> reader) {
    static_assert(std::is_class_v<T> && std::is_default_constructible_v<T>);
    auto info = std::make_unique<detail::TypeInfo>();
    info->name = std::move(name);
    info->type = std::type_index(typeid(T));
    info->category = detail::TypeCategory::Value;
    info->expected = std::move(expected);
    info->read = [reader = std::move(reader)](const nlohmann::json& json, void* target,
                                              std::string&) {
        return reader(json, *static_cast<T*>(target));
    };
    registry.Add(std::move(info));
}

namespace detail {
void AddNamedValue(AssetRegistry& registry, std::string name, std::type_index type,
                   std::string what, std::function<bool(std::string_view)> exists,
                   std::function<void(void*, std::string)> assign);
}  // namespace detail

// A value that content gives as the name of something registered elsewhere,
// or null for none: a prefab (a factory registered with the scene layer), and
// the like. `what` names the kind in messages ("prefab": "expected the name
// of a registered prefab, or null"); `exists` is asked while loading;
// `assign` stores the name (empty for null).
template <class T>
void RegisterNamedValue(AssetRegistry& registry, std::string name, std::string what,
                        std::function<bool(std::string_view)> exists,
                        std::function<void(T&, std::string)> assign) {
    static_assert(std::is_class_v<T> && std::is_default_constructible_v<T>);
    detail::AddNamedValue(registry, std::move(name), std::type_index(typeid(T)), std::move(what),
                          std::move(exists),
                          [assign = std::move(assign)](void* target, std::string value) {
                              assign(*static_cast<T*>(target), std::move(value));
                          });
}

}  // namespace engine
