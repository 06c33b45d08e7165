/*
 * Turns authored actions into a chain of bound calls, runs that chain, and tells the asset
 * registry how to read events from content. After a load, the record hooks copy authored asset
 * references into the general ones, and the event's own hook calls Rebuild, which resolves targets
 * and methods, converts parameters and checks that they bind. Invoke works only from the finished
 * chain, so edits to `actions` have no effect until Rebuild runs again. Add puts calls straight
 * into the same chain; they have no entry in `actions`, so the next Rebuild drops them.
 */
#include "framework/managed/KV_SerializedEvent.h"

#include <cfloat>
#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <span>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <utility>

#include "engine/assets/AssetRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace Kelvane::Utility {

namespace {

constexpr std::string_view kTag = "KV_SerializedEvent: ";

// "KV_Currency \"Coins\"" for messages; a class without a short name reads
// as "object".
std::string Describe(const KV_MethodRegistry& registry, const engine::Object& target) {
    std::string_view type = registry.NameOf(std::type_index(typeid(target)));
    return std::string(type.empty() ? std::string_view("object") : type) + " \"" + target.Name() +
           "\"";
}

// `index` is the position in `actions`, not in the chain, so it still points at the authored entry
// when earlier ones were skipped: if action 0 is rejected, action 1 becomes call 0 but is reported
// as [1].
void Reject(std::size_t index, const std::string& method, const std::string& why) {
    engine::Log::Warning(std::string(kTag) + "action [" + std::to_string(index) + "] \"" + method +
                         "\" skipped: " + why);
}

}  // namespace

bool KV_SerializedEventParameter::ToArgument(KV_MethodArgument& argument) const {
    switch (type) {
        // An enum travels as its plain whole number, so the bind check sees the same kind of
        // argument for both types.
        case Type::Int:
        case Type::Enum:
            argument = intValues.x;
            return true;
        case Type::Float:
            argument = floatValues.x;
            return true;
        case Type::String:
            argument = stringValue;
            return true;
        case Type::Bool:
            argument = boolValue;
            return true;
        case Type::Vector2:
            argument = Vector2Value();
            return true;
        case Type::Vector3:
            argument = Vector3Value();
            return true;
        case Type::Vector4:
            argument = floatValues;
            return true;
        // Reads the same four floats as Vector4 but stores a different kind of argument, so `type`
        // must match what the method declares.
        case Type::Color:
            argument = ColorValue();
            return true;
        case Type::ObjectReference:
            argument = objectReferenceValue;
            return true;
        case Type::Vector2Int:
            argument = Vector2IntValue();
            return true;
        case Type::Vector3Int:
            argument = intValues;
            return true;
    }
    // Reached when `type` holds a number outside the enum, such as 12. The switch has no default,
    // which lets compilers point out an enumerator added without a case. `argument` is left as it
    // was.
    return false;
}

void KV_SerializedEvent::Rebuild() {
    // Cleared before any early return, so a failed rebuild leaves an empty chain and not the calls
    // of the previous actions.
    onEvent_.clear();
    engine::Runtime* runtime = engine::Runtime::CurrentOrNull();
    if (runtime == nullptr) {
        // An event without actions loses nothing here, so it stays quiet.
        if (!actions.empty())
            engine::Log::Warning(std::string(kTag) + "no runtime to resolve methods in; " +
                                 std::to_string(actions.size()) + " actions skipped");
        return;
    }
    const KV_MethodRegistry& registry = runtime->Service<KV_MethodRegistry>();
    onEvent_.reserve(actions.size());
    for (std::size_t i = 0; i < actions.size(); ++i) {
        const KV_SerializedEventAction& action = actions[i];
        engine::Object* target = action.o.Get();
        // Checked first because Find and Describe take the object by reference. The method is
        // looked up through its target, so even a static method needs one here.
        if (target == nullptr) {
            Reject(i, action.method, "it has no target");
            continue;
        }
        const KV_MethodInfo* method = registry.Find(*target, action.method);
        if (method == nullptr) {
            Reject(i, action.method,
                   Describe(registry, *target) + " has no registered method with that signature");
            continue;
        }
        Call call;
        // The chain keeps this bare pointer, so the registry's entry has to outlive the chain.
        call.method = method;
        call.target = target;
        call.arguments.resize(action.parameters.size());
        bool typed = true;
        // Stops at the first parameter that cannot be converted, so an action gives one warning.
        // The flag carries the failure out, since a `continue` in here would only move to the next
        // parameter.
        for (std::size_t p = 0; p < action.parameters.size() && typed; ++p) {
            if (!action.parameters[p].ToArgument(call.arguments[p])) {
                Reject(i, action.method,
                       "parameter " + std::to_string(p) + " has no argument type (type " +
                           std::to_string(static_cast<int32_t>(action.parameters[p].type)) + ")");
                typed = false;
            }
        }
        if (!typed) continue;
        std::string why;
        // This is the check Invoke relies on: it later passes only a pointer to the first
        // argument, with no count or kinds, so nothing unbindable may enter the chain.
        if (!method->CanBind(call.arguments, why)) {
            Reject(i, action.method, why + " (target " + Describe(registry, *target) + ")");
            continue;
        }
        onEvent_.push_back(std::move(call));
    }
}

bool KV_SerializedEvent::Add(const KV_MethodInfo& info, engine::Object* target,
                             std::vector<KV_MethodArgument> parameters) {
    // Returns false after logging, so each check below can warn and leave in one statement.
    auto refuse = [&info](const std::string& why) {
        engine::Log::Warning(std::string(kTag) + "call of \"" + info.Signature() +
                             "\" not added: " + why);
        return false;
    };
    // Must precede the type check, which dereferences the target. A static method is refused
    // without a target too.
    if (target == nullptr) return refuse("it has no target");
    if (!info.IsMethodOf(*target)) return refuse("the target is not a " + info.DeclaringTypeName());
    std::string why;
    if (!info.CanBind(parameters, why)) return refuse(why);
    // Stores the address of `info`, so the caller must pass one that outlives the chain, not a
    // temporary.
    onEvent_.push_back(Call{&info, engine::Ref<engine::Object>(target), std::move(parameters)});
    return true;
}

void KV_SerializedEvent::Invoke() {
    // By index, re-reading the size: a call may rebuild or extend this very
    // event. Each call reads its arguments before its body runs.
    for (std::size_t i = 0; i < onEvent_.size(); ++i) {
        const Call& call = onEvent_[i];
        engine::Object* target = call.target.Get();
        // A static method needs no object, so it still runs, with a null target, after the object
        // it was bound through is gone.
        if (target == nullptr && !call.method->IsStatic()) {
            engine::Log::Warning(std::string(kTag) + "call of \"" + call.method->Signature() +
                                 "\" skipped: its target is gone");
            continue;
        }
        // The body may clear or grow the chain and so invalidate `call`; nothing may read it after
        // this line. If call 0 rebuilds the chain, the loop goes on with call 1 of the new one.
        call.method->Invoke(target, call.arguments.data());
    }
}

// Content registration. A friend of the records so that content's asset
// names land in their private authored Refs, copied into the general object
// Refs once the load has resolved them.
struct KV_SerializedEventContent {
    // Works from the inside out: vector values and the type enum, then the parameter that uses
    // them, the action that holds parameters, and the event that holds actions.
    static void Register(engine::AssetRegistry& registry) {
        using Parameter = KV_SerializedEventParameter;
        using Action = KV_SerializedEventAction;
        using T = Parameter::Type;

        AddValue<engine::Vector4>(registry, "Vector4", "an array of 4 numbers [x, y, z, w]",
                                  [](const nlohmann::json& json, engine::Vector4& out) {
                                      // Must come before the reads, because get<float> throws on
                                      // an element that is not a number. On false, `out` is
                                      // untouched.
                                      if (!Numbers(json, 4)) return false;
                                      out = engine::Vector4(
                                          json[0].get<float>(), json[1].get<float>(),
                                          json[2].get<float>(), json[3].get<float>());
                                      return true;
                                  });
        AddValue<Vector2Int>(registry, "Vector2Int", "an array of 2 whole numbers [x, y]",
                             [](const nlohmann::json& json, Vector2Int& out) {
                                 // Ints has already refused whatever int32_t cannot hold, so the
                                 // reads below lose nothing.
                                 if (!Ints(json, 2)) return false;
                                 out = Vector2Int(json[0].get<int32_t>(), json[1].get<int32_t>());
                                 return true;
                             });
        AddValue<Vector3Int>(registry, "Vector3Int", "an array of 3 whole numbers [x, y, z]",
                             [](const nlohmann::json& json, Vector3Int& out) {
                                 if (!Ints(json, 3)) return false;
                                 out = Vector3Int(json[0].get<int32_t>(), json[1].get<int32_t>(),
                                                  json[2].get<int32_t>());
                                 return true;
                             });
        // These strings are the spellings content uses in a parameter's `type`; renaming one
        // breaks content that uses it.
        engine::RegisterEnum<T>(registry, "KV_SerializedEventParameterType",
                                {{"Int", T::Int},
                                 {"Float", T::Float},
                                 {"String", T::String},
                                 {"Bool", T::Bool},
                                 {"Vector2", T::Vector2},
                                 {"Vector3", T::Vector3},
                                 {"Vector4", T::Vector4},
                                 {"Color", T::Color},
                                 {"ObjectReference", T::ObjectReference},
                                 {"Vector2Int", T::Vector2Int},
                                 {"Vector3Int", T::Vector3Int},
                                 {"Enum", T::Enum}});
        engine::RecordType<Parameter>(registry, "KV_SerializedEventParameter")
            .Field("type", &Parameter::type)
            .Field("floatValues", &Parameter::floatValues)
            .Field("intValues", &Parameter::intValues)
            .Field("stringValue", &Parameter::stringValue)
            .Field("boolValue", &Parameter::boolValue)
            .Field("objectReferenceValue", &Parameter::authoredObjectReference_)
            .AfterLoad([](Parameter& parameter) {
                // Overwrites the general reference even when the authored one is null.
                parameter.objectReferenceValue = parameter.authoredObjectReference_;
            });
        engine::RecordType<Action>(registry, "KV_SerializedEventAction")
            .Field("o", &Action::authoredTarget_)
            .Field("method", &Action::method)
            .Field("parameters", &Action::parameters)
            .AfterLoad([](Action& action) { action.o = action.authoredTarget_; });
        // Nested records run their hooks first, so every target is in place
        // when the chain is built.
        engine::RecordType<KV_SerializedEvent>(registry, "KV_SerializedEvent")
            .Field("actions", &KV_SerializedEvent::actions)
            .AfterLoad([](KV_SerializedEvent& event) { event.Rebuild(); });
    }

    // The engine's registry may come to know a value kind itself (it
    // registers its own math types); then its form is kept.
    template <class V>
    static void AddValue(engine::AssetRegistry& registry, const char* name, const char* expected,
                         std::function<bool(const nlohmann::json&, V&)> reader) {
        // Either match is enough to stand back: the name taken by some type, or this C++ type
        // known under another name.
        if (registry.FindType(name) != nullptr ||
            registry.FindType(std::type_index(typeid(V))) != nullptr)
            return;
        engine::RegisterValue<V>(registry, name, expected, std::move(reader));
    }

    static bool Numbers(const nlohmann::json& json, std::size_t count) {
        if (!json.is_array() || json.size() != count) return false;
        for (const nlohmann::json& item : json) {
            if (!item.is_number()) return false;
            // Compared as a double, before narrowing: 1e39 is a valid double but lies beyond
            // FLT_MAX (about 3.4e38), and converting it to float would be undefined.
            const double value = item.get<double>();
            if (value > FLT_MAX || value < -FLT_MAX) return false;
        }
        return true;
    }
    static bool Ints(const nlohmann::json& json, std::size_t count) {
        if (!json.is_array() || json.size() != count) return false;
        for (const nlohmann::json& item : json) {
            // Refuses numbers written with a fraction, even whole ones: 1.0 is stored as a float,
            // 1 as an integer.
            if (!item.is_number_integer()) return false;
            // The parser keeps non-negative integers as unsigned, so they are compared as such.
            // Read as int64_t, 18446744073709551615 would turn into -1 and pass; here it is
            // refused, as is 3000000000, while -1 takes the signed branch and is accepted.
            if (item.is_number_unsigned()
                    ? item.get<uint64_t>() > INT32_MAX
                    : (item.get<int64_t>() < INT32_MIN || item.get<int64_t>() > INT32_MAX))
                return false;
        }
        return true;
    }
};

void RegisterSerializedEventTypes(engine::AssetRegistry& registry) {
    // A false answer leaves before anything is registered, which keeps registration to once per
    // registry.
    if (!registry.BeginModule("framework.serializedEvent")) return;
    KV_SerializedEventContent::Register(registry);
}

}  // namespace Kelvane::Utility
