#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/atoms/AtomValue.h"
#include "engine/atoms/Atoms.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace Kelvane {

// Where a value source takes its value from. Stored as a 32-bit number in
// content; a number outside the list reads and writes the inline value.
enum class AtomReferenceMode : int32_t { Value = 0, Constant = 1, Variable = 2, Instancer = 3 };

// A tunable input of a component: an inline value, a constant asset, a
// shared variable asset or a per-scene variable instancer, picked per field
// by `mode`. It stores nothing of its own beyond the inline value; a missing
// (unset or destroyed) source reads as the zero value of T and ignores
// writes. Reads and writes allocate nothing and look nothing up.
//
// TConstant and TVariable need `const T& Value() const`, TVariable and
// TInstancer also `SetValue(const T&)`; TInstancer needs `const T& Value()`.
template <class T, class TConstant, class TVariable, class TInstancer>
class KV_AtomReference {
  public:
    using ValueType = T;

    AtomReferenceMode mode = AtomReferenceMode::Value;
    T value{};
    engine::Ref<TConstant> constant;
    engine::Ref<TVariable> variable;
    engine::Ref<TInstancer> variableInstancer;

    KV_AtomReference() = default;
    explicit KV_AtomReference(T inlineValue) : value(std::move(inlineValue)) {}

    AtomReferenceMode Mode() const { return mode; }

    // Whether the value has somewhere to live: always for an inline value,
    // else while the constant, variable or instancer the mode picks is
    // present.
    bool HasSource() const {
        switch (mode) {
            case AtomReferenceMode::Constant:
                return static_cast<bool>(constant);
            case AtomReferenceMode::Variable:
                return static_cast<bool>(variable);
            case AtomReferenceMode::Instancer:
                return static_cast<bool>(variableInstancer);
            case AtomReferenceMode::Value:
            default:
                return true;
        }
    }

    // The returned reference stays valid until the source is written or
    // destroyed; copy it to keep it longer.
    const T& Value() const {
        switch (mode) {
            case AtomReferenceMode::Constant:
                if (const TConstant* c = constant.Get()) return c->Value();
                return engine::AtomZeroValue<T>();
            case AtomReferenceMode::Variable:
                if (const TVariable* v = variable.Get()) return v->Value();
                return engine::AtomZeroValue<T>();
            case AtomReferenceMode::Instancer:
                if (const TInstancer* i = variableInstancer.Get()) return i->Value();
                return engine::AtomZeroValue<T>();
            case AtomReferenceMode::Value:
            default:
                return value;
        }
    }

    // In Variable and Instancer mode the write goes to the shared value, so
    // its change events fire and every other reader sees it.
    void SetValue(const T& newValue) {
        switch (mode) {
            case AtomReferenceMode::Constant:
                engine::Log::Warning("Cannot modify the value of Atom Constants.");
                return;
            case AtomReferenceMode::Variable:
                if (TVariable* v = variable.Get()) v->SetValue(newValue);
                return;
            case AtomReferenceMode::Instancer:
                if (TInstancer* i = variableInstancer.Get()) i->SetValue(newValue);
                return;
            case AtomReferenceMode::Value:
            default:
                value = newValue;
                return;
        }
    }
};

class KV_AtomBoolReference
    : public KV_AtomReference<bool, engine::BoolConstant, engine::BoolVariable,
                              engine::BoolVariableInstancer> {
  public:
    using KV_AtomReference::KV_AtomReference;
};
class KV_AtomIntReference
    : public KV_AtomReference<int32_t, engine::IntConstant, engine::IntVariable,
                              engine::IntVariableInstancer> {
  public:
    using KV_AtomReference::KV_AtomReference;
};
class KV_AtomFloatReference
    : public KV_AtomReference<float, engine::FloatConstant, engine::FloatVariable,
                              engine::FloatVariableInstancer> {
  public:
    using KV_AtomReference::KV_AtomReference;
};
class KV_AtomDoubleReference
    : public KV_AtomReference<double, engine::DoubleConstant, engine::DoubleVariable,
                              engine::DoubleVariableInstancer> {
  public:
    using KV_AtomReference::KV_AtomReference;
};
class KV_AtomStringReference
    : public KV_AtomReference<std::string, engine::StringConstant, engine::StringVariable,
                              engine::StringVariableInstancer> {
  public:
    using KV_AtomReference::KV_AtomReference;
};
class KV_AtomVector2Reference
    : public KV_AtomReference<engine::Vector2, engine::Vector2Constant, engine::Vector2Variable,
                              engine::Vector2VariableInstancer> {
  public:
    using KV_AtomReference::KV_AtomReference;
};
class KV_AtomVector3Reference
    : public KV_AtomReference<engine::Vector3, engine::Vector3Constant, engine::Vector3Variable,
                              engine::Vector3VariableInstancer> {
  public:
    using KV_AtomReference::KV_AtomReference;
};
class KV_AtomSceneObjectReference
    : public KV_AtomReference<engine::Ref<engine::GameObject>, engine::GameObjectConstant,
                              engine::GameObjectVariable, engine::GameObjectVariableInstancer> {
  public:
    using KV_AtomReference::KV_AtomReference;
};

}  // namespace Kelvane
