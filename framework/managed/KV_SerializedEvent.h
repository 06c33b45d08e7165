#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "framework/managed/KV_MethodRegistry.h"

namespace engine {
class AssetRegistry;
}

namespace Kelvane::Utility {

struct KV_SerializedEventContent;

// One stored argument of an authored call. `type` picks which storage the
// call receives (see ToArgument); the typed accessors read and write that
// same storage, and setting a smaller value clears the components it does
// not cover.
struct KV_SerializedEventParameter {
    enum class Type : int32_t {
        Int = 0,
        Float = 1,
        String = 2,
        Bool = 3,
        Vector2 = 4,
        Vector3 = 5,
        Vector4 = 6,
        Color = 7,
        ObjectReference = 8,
        Vector2Int = 9,
        Vector3Int = 10,
        Enum = 11,
    };

    Type type = Type::Int;
    engine::Vector4 floatValues;
    Vector3Int intValues;
    std::string stringValue;
    bool boolValue = false;
    // In content: the name of an asset (or null). Scene builders may point
    // it at any engine object.
    engine::Ref<engine::Object> objectReferenceValue;

    int32_t IntValue() const { return intValues.x; }
    void SetIntValue(int32_t value) { intValues = Vector3Int(value, 0, 0); }
    float FloatValue() const { return floatValues.x; }
    void SetFloatValue(float value) { floatValues = engine::Vector4(value, 0.0f, 0.0f, 0.0f); }
    engine::Vector2 Vector2Value() const { return {floatValues.x, floatValues.y}; }
    void SetVector2Value(const engine::Vector2& v) {
        floatValues = engine::Vector4(v.x, v.y, 0.0f, 0.0f);
    }
    engine::Vector3 Vector3Value() const { return {floatValues.x, floatValues.y, floatValues.z}; }
    void SetVector3Value(const engine::Vector3& v) {
        floatValues = engine::Vector4(v.x, v.y, v.z, 0.0f);
    }
    engine::Vector4 Vector4Value() const { return floatValues; }
    void SetVector4Value(const engine::Vector4& v) { floatValues = v; }
    engine::Color ColorValue() const {
        return {floatValues.x, floatValues.y, floatValues.z, floatValues.w};
    }
    void SetColorValue(const engine::Color& c) {
        floatValues = engine::Vector4(c.r, c.g, c.b, c.a);
    }
    Vector2Int Vector2IntValue() const { return {intValues.x, intValues.y}; }
    void SetVector2IntValue(const Vector2Int& v) { intValues = Vector3Int(v.x, v.y, 0); }
    Vector3Int Vector3IntValue() const { return intValues; }
    void SetVector3IntValue(const Vector3Int& v) { intValues = v; }
    bool BoolValue() const { return boolValue; }
    void SetBoolValue(bool value) { boolValue = value; }
    const std::string& StringValue() const { return stringValue; }
    void SetStringValue(std::string value) { stringValue = std::move(value); }
    engine::Object* ObjectReferenceValue() const { return objectReferenceValue.Get(); }
    void SetObjectReferenceValue(engine::Object* value) { objectReferenceValue = value; }

    // The argument the call receives: Int and Enum pass intValues x, Float
    // floatValues x, Vector2/3/4 and Color the leading floatValues,
    // Vector2Int/3Int the leading intValues, String, Bool and
    // ObjectReference their own field. False for a type outside the list,
    // which passes nothing.
    bool ToArgument(KV_MethodArgument& argument) const;

  private:
    friend struct KV_SerializedEventContent;
    // What content names; copied into objectReferenceValue after loading.
    engine::Ref<engine::Asset> authoredObjectReference_;
};

// One authored call: a method of `o`, named by its text signature, with
// stored arguments.
struct KV_SerializedEventAction {
    // In content: the name of an asset. Scene builders may point it at any
    // engine object.
    engine::Ref<engine::Object> o;
    // "Void Earn(Double)": see KV_MethodInfo.
    std::string method;
    std::vector<KV_SerializedEventParameter> parameters;

  private:
    friend struct KV_SerializedEventContent;
    engine::Ref<engine::Asset> authoredTarget_;
};

// A list of authored calls, rebuilt into a call chain after loading and run
// in order by Invoke. Held by value in other types (a reward's advanced
// collect action). Only methods in the runtime's KV_MethodRegistry can be
// reached: an action whose method is not registered on its target's type,
// or whose arguments do not match it in count or kind, is left out of the
// chain with a warning naming the action, and the other actions still run.
//
// Content form (a record):
//   { "actions": [ { "o": "Coins", "method": "Void Earn(Double)",
//                    "parameters": [ { "type": "Float", "floatValues": [25, 0, 0, 0] } ] } ] }
class KV_SerializedEvent {
  public:
    std::vector<KV_SerializedEventAction> actions;

    // Runs the chain in action order; nothing when it is empty. A call whose
    // (non-static) target has been destroyed since it was built is skipped
    // with a warning.
    void Invoke();

    // Appends one call of `info` on `target`. Refused with a warning (false)
    // when the target is absent or lacks the method, or the arguments do not
    // match it.
    bool Add(const KV_MethodInfo& info, engine::Object* target,
             std::vector<KV_MethodArgument> parameters);

    // Clears the chain and builds it again from `actions`. Runs after the
    // content holding the event is loaded; a scene builder that sets
    // `actions` calls it once they are set.
    void Rebuild();

    // The calls in the chain.
    std::size_t CallCount() const { return onEvent_.size(); }

  private:
    struct Call {
        const KV_MethodInfo* method = nullptr;
        engine::Ref<engine::Object> target;
        std::vector<KV_MethodArgument> arguments;
    };

    std::vector<Call> onEvent_;
};

// Registers the content form: the records "KV_SerializedEvent",
// "KV_SerializedEventAction", "KV_SerializedEventParameter", the enum
// "KV_SerializedEventParameterType" and the values "Vector4" ([x, y, z, w]),
// "Vector2Int" ([x, y]) and "Vector3Int" ([x, y, z]). Runs once per registry.
void RegisterSerializedEventTypes(engine::AssetRegistry& registry);

}  // namespace Kelvane::Utility
