/*
 * Keeps the description of each type that content may name and answers lookups by registered name
 * or by C++ type. Each entry is owned by one list, while two maps hold plain pointers into it, so
 * an entry must stay at its address for as long as the registry lives. The constructor registers
 * the base asset type and the engine's own values, and module registration then adds more through
 * the builders, which end in Add. Once registration is finished, CheckComplete walks the fields
 * and reports types they use that were not registered.
 */
#include "engine/assets/AssetRegistry.h"

#include <algorithm>
#include <cfloat>
#include <nlohmann/json.hpp>

#include "engine/core/Runtime.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

namespace detail {

const FieldInfo* TypeInfo::FindField(std::string_view fieldName) const {
    for (const FieldInfo& field : fields)
        if (field.name == fieldName) return &field;
    return nullptr;
}

void AddNamedValue(AssetRegistry& registry, std::string name, std::type_index type,
                   std::string what, std::function<bool(std::string_view)> exists,
                   std::function<void(void*, std::string)> assign) {
    auto info = std::make_unique<TypeInfo>();
    info->name = std::move(name);
    info->type = type;
    info->category = TypeCategory::Value;
    info->named = true;
    // Has to be built before `what` is moved from on the next line. With "prefab" it reads "the
    // name of a registered prefab, or null".
    info->expected = "the name of a registered " + what + ", or null";
    info->what = std::move(what);
    info->exists = std::move(exists);
    // Whether the name is known is asked by the loader once every file is
    // read, when the assets that may provide it are known too.
    info->read = [assign = std::move(assign)](const nlohmann::json& json, void* target,
                                              std::string&) {
        if (json.is_null()) {
            assign(target, {});
            return true;
        }
        // An empty string is refused because null already stores the empty name, so an empty name
        // always means "none". The type test comes first since get_ref throws on a value that is
        // not a string.
        if (!json.is_string() || json.get_ref<const std::string&>().empty()) return false;
        assign(target, json.get<std::string>());
        return true;
    };
    registry.Add(std::move(info));
}

// Follows the live base links instead of a copied list, so a value provided by a base counts for
// derived types even if it was added after they were registered.
bool TypeInfo::Provides(std::type_index value) const {
    for (const TypeInfo* type = this; type != nullptr; type = type->base)
        for (const std::type_index& provided : type->provides)
            if (provided == value) return true;
    return false;
}

}  // namespace detail

namespace {

// Reads `count` numbers of a JSON array into floats; false unless the array
// has exactly that many (or, with `optionalLast`, one fewer) numbers, all
// within the float range.
bool ReadFloats(const nlohmann::json& json, float* out, std::size_t count, bool optionalLast) {
    if (!json.is_array()) return false;
    // With count 4 and optionalLast, 4 or 3 numbers pass and 2 fail.
    if (json.size() != count && !(optionalLast && json.size() + 1 == count)) return false;
    for (std::size_t i = 0; i < json.size(); ++i) {
        if (!json[i].is_number()) return false;
        const double value = json[i].get<double>();
        // Tested as a double, because converting a value outside the float range is undefined
        // behaviour.
        if (value > FLT_MAX || value < -FLT_MAX) return false;
        // A later element can still fail after this write, so callers read into a local array and
        // assign their value only on success.
        out[i] = static_cast<float>(value);
    }
    return true;
}

}  // namespace

AssetRegistry::AssetRegistry() {
    // Every asset type derives Asset, so a Ref<Asset> field can name any
    // asset; a bare Asset has nothing to author.
    AssetType<Asset>(*this, "Asset");
    // A null create marks a type that cannot be authored. The line above must run first, since
    // `at` throws when the type has no entry.
    byType_.at(std::type_index(typeid(Asset)))->create = nullptr;

    RegisterValue<Vector2>(*this, "Vector2", "an array of 2 numbers [x, y]",
                           [](const nlohmann::json& json, Vector2& v) {
                               float f[2];
                               if (!ReadFloats(json, f, 2, false)) return false;
                               v = Vector2(f[0], f[1]);
                               return true;
                           });
    RegisterValue<Vector3>(*this, "Vector3", "an array of 3 numbers [x, y, z]",
                           [](const nlohmann::json& json, Vector3& v) {
                               float f[3];
                               if (!ReadFloats(json, f, 3, false)) return false;
                               v = Vector3(f[0], f[1], f[2]);
                               return true;
                           });
    RegisterValue<Color>(*this, "Color",
                         "an array of 4 numbers [r, g, b, a], or 3 [r, g, b] with a = 1",
                         [](const nlohmann::json& json, Color& c) {
                             // Alpha starts at 1 because a three-number array leaves f[3]
                             // untouched: [0.2, 0.4, 0.6] becomes (0.2, 0.4, 0.6, 1).
                             float f[4] = {0.0f, 0.0f, 0.0f, 1.0f};
                             if (!ReadFloats(json, f, 4, true)) return false;
                             c = Color(f[0], f[1], f[2], f[3]);
                             return true;
                         });
}

AssetRegistry::~AssetRegistry() = default;

AssetRegistry& AssetRegistry::Current() { return Runtime::Current().Service<AssetRegistry>(); }

bool AssetRegistry::BeginModule(std::string_view module) {
    if (std::find(modules_.begin(), modules_.end(), module) != modules_.end()) return false;
    // Recorded before the caller registers anything, so modules that call each other's
    // registration functions do not recurse forever.
    modules_.emplace_back(module);
    return true;
}

const detail::TypeInfo* AssetRegistry::FindType(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

const detail::TypeInfo* AssetRegistry::FindType(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

std::string_view AssetRegistry::TypeNameOf(const Asset& asset) const {
    // typeid sees the object's dynamic class, so an unregistered class derived from a registered
    // one yields an empty name, not its base's. The returned view points into the registry's
    // entry.
    const detail::TypeInfo* info = FindType(std::type_index(typeid(asset)));
    return info != nullptr ? std::string_view(info->name) : std::string_view();
}

detail::TypeInfo& AssetRegistry::Add(std::unique_ptr<detail::TypeInfo> info) {
    assert(!info->name.empty());
    assert(byName_.find(info->name) == byName_.end() && "type name registered twice");
    assert(byType_.find(info->type) == byType_.end() && "C++ type registered twice");
    // Taken before the move. Growing types_ moves only the owning pointers, so this reference, the
    // map entries and the builders' info_ stay valid.
    detail::TypeInfo& added = *info;
    types_.push_back(std::move(info));
    // On a repeated registration (a mistake the asserts catch in debug) the
    // first one stays in force.
    byName_.emplace(added.name, &added);
    byType_.emplace(added.type, &added);
    return added;
}

namespace {

void CheckShape(const AssetRegistry& registry, const detail::ValueShape& shape,
                const std::string& where, std::vector<std::string>& problems) {
    using detail::TypeCategory;
    using detail::ValueKind;
    const detail::TypeInfo* info = nullptr;
    switch (shape.kind) {
        case ValueKind::List:
            // Lists need no registration themselves, so nested ones unwrap until the innermost
            // element type is checked.
            CheckShape(registry, *shape.element, where, problems);
            return;
        case ValueKind::Enum:
            info = registry.FindType(shape.type);
            if (info == nullptr || info->category != TypeCategory::Enum)
                problems.push_back(where + ": its enum type " + shape.type.name() +
                                   " is not registered (RegisterEnum or RegisterFlags)");
            return;
        case ValueKind::Ref:
            info = registry.FindType(shape.type);
            if (info == nullptr || info->category != TypeCategory::Asset)
                problems.push_back(where + ": the referenced asset type " + shape.type.name() +
                                   " is not registered (AssetType)");
            return;
        case ValueKind::Struct:
            info = registry.FindType(shape.type);
            // Being registered is not enough: an asset class held by value is found here but has
            // the wrong category. A record's own fields are not followed, as they are checked on
            // its own entry, so a record that holds a list of itself cannot loop.
            if (info == nullptr ||
                (info->category != TypeCategory::Record && info->category != TypeCategory::Value))
                problems.push_back(where + ": its type " + shape.type.name() +
                                   " is not registered (RecordType or RegisterValue)");
            return;
        default:
            return;
    }
}

}  // namespace

std::vector<std::string> AssetRegistry::CheckComplete() const {
    std::vector<std::string> problems;
    for (const auto& type : types_) {
        // Inherited fields are checked once, on the base type.
        std::size_t first = type->base != nullptr ? type->base->fields.size() : 0;
        for (std::size_t i = first; i < type->fields.size(); ++i) {
            const detail::FieldInfo& field = type->fields[i];
            CheckShape(*this, *field.shape,
                       "type \"" + type->name + "\", field \"" + field.name + "\"", problems);
        }
    }
    return problems;
}

}  // namespace engine
