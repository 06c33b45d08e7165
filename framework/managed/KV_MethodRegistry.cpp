/*
 * Resolves text signatures to registered methods and checks arguments before a call is made.
 * Registration fills the name table first, because signatures are built from those names, and then
 * appends one KV_MethodInfo per method. A caller finds a method with Find or MethodsOf, passes its
 * arguments through CanBind, and only then calls Invoke, which does not repeat that check.
 */
#include "framework/managed/KV_MethodRegistry.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/scene/GameObject.h"

namespace Kelvane::Utility {

std::string_view ArgumentKindName(const KV_MethodArgument& argument) {
    // Indexed by the variant's alternative, so the order must follow KV_MethodArgument: a float
    // has index 1 and gives "Single". The assertion below catches a differing count, not a swapped
    // order.
    static constexpr std::string_view kNames[] = {"Int32",   "Single",     "String",    "Boolean",
                                                  "Vector2", "Vector3",    "Vector4",   "Color",
                                                  "Object",  "Vector2Int", "Vector3Int"};
    static_assert(std::size(kNames) == std::variant_size_v<KV_MethodArgument>);
    return kNames[argument.index()];
}

bool CanPass(const KV_MethodArgument& argument, const KV_MethodParameter& parameter) {
    using K = KV_ParameterKind;
    if (std::holds_alternative<int32_t>(argument)) {
        return parameter.kind == K::Int32 || parameter.kind == K::Int64 ||
               parameter.kind == K::Single || parameter.kind == K::Double ||
               parameter.kind == K::Enum;
    }
    // There is no narrowing: a float is refused for Int32, Int64 and Enum.
    if (std::holds_alternative<float>(argument))
        return parameter.kind == K::Single || parameter.kind == K::Double;
    if (const auto* object = std::get_if<engine::Ref<engine::Object>>(&argument)) {
        if (parameter.kind != K::Object) return false;
        const engine::Object* present = object->Get();
        // An empty or destroyed reference fits any object parameter; acceptsObject takes a
        // reference, so it is asked only about a live object.
        return present == nullptr || parameter.acceptsObject(*present);
    }
    switch (parameter.kind) {
        case K::String:
            return std::holds_alternative<std::string>(argument);
        case K::Boolean:
            return std::holds_alternative<bool>(argument);
        case K::Vector2:
            return std::holds_alternative<engine::Vector2>(argument);
        case K::Vector3:
            return std::holds_alternative<engine::Vector3>(argument);
        case K::Vector4:
            return std::holds_alternative<engine::Vector4>(argument);
        case K::Color:
            return std::holds_alternative<engine::Color>(argument);
        case K::Vector2Int:
            return std::holds_alternative<Vector2Int>(argument);
        case K::Vector3Int:
            return std::holds_alternative<Vector3Int>(argument);
        // Numeric, enum and object parameters land here, since their valid arguments returned
        // earlier; a bool for Int32 is therefore refused.
        default:
            return false;
    }
}

bool KV_MethodInfo::CanBind(std::span<const KV_MethodArgument> arguments, std::string& why) const {
    if (arguments.size() != parameters_.size()) {
        why = "the method takes " + std::to_string(parameters_.size()) +
              (parameters_.size() == 1 ? " argument, " : " arguments, ") +
              std::to_string(arguments.size()) + (arguments.size() == 1 ? " is" : " are") +
              " given";
        return false;
    }
    // Stops at the first mismatch, so `why` names one argument, counted from 0. On success `why`
    // is left untouched.
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        if (CanPass(arguments[i], parameters_[i])) continue;
        const auto* object = std::get_if<engine::Ref<engine::Object>>(&arguments[i]);
        // An object argument fails against an Object parameter only when it is present and of
        // another type, so the message names the wanted type instead of the argument's kind.
        const bool wrongObject =
            object != nullptr && parameters_[i].kind == KV_ParameterKind::Object;
        why = "argument " + std::to_string(i) + " is " +
              (wrongObject ? "an object that is not a " + parameters_[i].typeName
                           : "a " + std::string(ArgumentKindName(arguments[i])) +
                                 ", which cannot be passed as " + parameters_[i].typeName);
        return false;
    }
    return true;
}

KV_MethodRegistry::KV_MethodRegistry() {
    NameType<engine::Object>("Object");
    NameType<engine::GameObject>("GameObject");
}

KV_MethodRegistry& KV_MethodRegistry::Current() {
    return engine::Runtime::Current().Service<KV_MethodRegistry>();
}

bool KV_MethodRegistry::BeginModule(std::string_view module) {
    if (std::find(modules_.begin(), modules_.end(), module) != modules_.end()) return false;
    modules_.emplace_back(module);
    return true;
}

std::string_view KV_MethodRegistry::NameOf(std::type_index type) const {
    auto it = names_.find(type);
    // The view points into names_, whose entries are never erased or renamed, so it stays valid as
    // long as the registry.
    return it != names_.end() ? std::string_view(it->second) : std::string_view();
}

void KV_MethodRegistry::AddName(std::type_index type, std::string shortName) {
    assert(!shortName.empty());
    // try_emplace keeps an existing name, so the first one given stands.
    auto [it, added] = names_.try_emplace(type, shortName);
    assert((added || it->second == shortName) && "a type is named twice, differently");
    (void)it;
    (void)added;
}

void KV_MethodRegistry::AddInfo(std::unique_ptr<KV_MethodInfo> info) {
    // Clashes are judged per declaring class: a base and a derived class may both register the
    // same signature.
    for ([[maybe_unused]] const auto& existing : methods_) {
        assert(!(existing->declaringType_ == info->declaringType_ &&
                 existing->signature_ == info->signature_) &&
               "a signature is registered twice on one class");
    }
    // Each info has its own allocation, so pointers handed out by Find and MethodsOf survive
    // growth of the vector.
    methods_.push_back(std::move(info));
}

std::vector<const KV_MethodInfo*> KV_MethodRegistry::MethodsOf(const engine::Object& target) const {
    std::vector<const KV_MethodInfo*> found;
    for (const auto& method : methods_)
        if (method->IsMethodOf(target)) found.push_back(method.get());
    return found;
}

const KV_MethodInfo* KV_MethodRegistry::Find(const engine::Object& target,
                                             std::string_view signature) const {
    // Registration order decides, not the most derived class: if a base registered the signature
    // before a derived class did, a derived target gets the base's entry.
    for (const auto& method : methods_)
        if (method->signature_ == signature && method->IsMethodOf(target)) return method.get();
    return nullptr;
}

}  // namespace Kelvane::Utility
