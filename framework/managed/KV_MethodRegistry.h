#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace Kelvane::Utility {

// Integer vectors that authored calls can pass; the engine's math has no
// integer vectors yet (move them there when it grows them).
struct Vector2Int {
    int32_t x = 0;
    int32_t y = 0;

    constexpr Vector2Int() = default;
    constexpr Vector2Int(int32_t x_, int32_t y_) : x(x_), y(y_) {}
    bool operator==(const Vector2Int&) const = default;
};

struct Vector3Int {
    int32_t x = 0;
    int32_t y = 0;
    int32_t z = 0;

    constexpr Vector3Int() = default;
    constexpr Vector3Int(int32_t x_, int32_t y_, int32_t z_) : x(x_), y(y_), z(z_) {}
    bool operator==(const Vector3Int&) const = default;
};

// One argument of a late-bound call. Ints and enum numbers travel as
// int32_t; an object reference as a Ref, so a target destroyed between
// building and calling arrives as nullptr.
using KV_MethodArgument = std::variant<int32_t, float, std::string, bool, engine::Vector2,
                                       engine::Vector3, engine::Vector4, engine::Color,
                                       engine::Ref<engine::Object>, Vector2Int, Vector3Int>;

// The name an argument's kind has in messages ("Int32", "String", "Object").
std::string_view ArgumentKindName(const KV_MethodArgument& argument);

// What a registered method's parameter accepts.
enum class KV_ParameterKind : uint8_t {
    Int32,
    Int64,
    Single,
    Double,
    String,
    Boolean,
    Vector2,
    Vector3,
    Vector4,
    Color,
    Vector2Int,
    Vector3Int,
    Enum,
    Object,
};

struct KV_MethodParameter {
    KV_ParameterKind kind = KV_ParameterKind::Int32;
    // The type's short name, as the signature text shows it.
    std::string typeName;
    // Object parameters: whether a (present) object is of the parameter's type.
    bool (*acceptsObject)(const engine::Object&) = nullptr;
};

// Whether `argument` can be passed to `parameter`. The widenings are those
// of a late-bound call: an int to Int64, Single, Double or an enum, a float
// to Double; an object reference when it is none or of the parameter's type.
bool CanPass(const KV_MethodArgument& argument, const KV_MethodParameter& parameter);

// A method that authored data may call by its text signature: the return
// type's short name, a space, the name and the parameter types' short names
// in parentheses joined by ", " ("Void SetActive(Boolean)", "Void
// Earn(Double)"). Made by KV_MethodRegistry; lives as long as it.
class KV_MethodInfo {
  public:
    using Invoker = void (*)(engine::Object* target, const KV_MethodArgument* arguments);

    const std::string& Name() const { return name_; }
    const std::string& Signature() const { return signature_; }
    const std::string& DeclaringTypeName() const { return declaringTypeName_; }
    const std::vector<KV_MethodParameter>& Parameters() const { return parameters_; }
    // Static methods ignore the target when called.
    bool IsStatic() const { return static_; }

    // Whether the object's run-time type has this method (its class is the
    // registered class or derives from it).
    bool IsMethodOf(const engine::Object& target) const { return isMethodOf_(target); }

    // Whether `arguments` match the parameters in count and kind; when not,
    // `why` says what is wrong ("the method takes 1 argument, 2 are
    // given", "argument 0 is a String, which cannot be passed as Double").
    bool CanBind(std::span<const KV_MethodArgument> arguments, std::string& why) const;

    // Calls the method with arguments that passed CanBind, on a target that
    // IsMethodOf (any pointer for a static method).
    void Invoke(engine::Object* target, const KV_MethodArgument* arguments) const {
        invoke_(target, arguments);
    }

  private:
    friend class KV_MethodRegistry;

    std::string name_;
    std::string signature_;
    std::string declaringTypeName_;
    std::type_index declaringType_{typeid(void)};
    std::vector<KV_MethodParameter> parameters_;
    bool static_ = false;
    bool (*isMethodOf_)(const engine::Object&) = nullptr;
    Invoker invoke_ = nullptr;
};

namespace detail {

template <class F>
struct MethodTraits;

template <class R, class C, class... A>
struct MethodTraits<R (C::*)(A...)> {
    using Class = C;
    using Return = R;
    using Arguments = std::tuple<A...>;
    static constexpr bool kMember = true;
};
template <class R, class C, class... A>
struct MethodTraits<R (C::*)(A...) const> : MethodTraits<R (C::*)(A...)> {};
template <class R, class C, class... A>
struct MethodTraits<R (C::*)(A...) noexcept> : MethodTraits<R (C::*)(A...)> {};
template <class R, class C, class... A>
struct MethodTraits<R (C::*)(A...) const noexcept> : MethodTraits<R (C::*)(A...)> {};
template <class R, class... A>
struct MethodTraits<R (*)(A...)> {
    using Class = void;
    using Return = R;
    using Arguments = std::tuple<A...>;
    static constexpr bool kMember = false;
};
template <class R, class... A>
struct MethodTraits<R (*)(A...) noexcept> : MethodTraits<R (*)(A...)> {};

// The stored form of a parameter type: cv, references and the pointee's
// const removed (`const std::string&` is std::string, `const Foo*` is Foo*).
template <class P>
using Plain = std::conditional_t<std::is_pointer_v<std::remove_cvref_t<P>>,
                                 std::remove_cv_t<std::remove_pointer_t<std::remove_cvref_t<P>>>*,
                                 std::remove_cvref_t<P>>;

template <class>
inline constexpr bool kUnsupportedParameter = false;

template <class P>
constexpr KV_ParameterKind KindOf() {
    if constexpr (std::is_same_v<P, int32_t>)
        return KV_ParameterKind::Int32;
    else if constexpr (std::is_same_v<P, int64_t>)
        return KV_ParameterKind::Int64;
    else if constexpr (std::is_same_v<P, float>)
        return KV_ParameterKind::Single;
    else if constexpr (std::is_same_v<P, double>)
        return KV_ParameterKind::Double;
    else if constexpr (std::is_same_v<P, std::string>)
        return KV_ParameterKind::String;
    else if constexpr (std::is_same_v<P, bool>)
        return KV_ParameterKind::Boolean;
    else if constexpr (std::is_same_v<P, engine::Vector2>)
        return KV_ParameterKind::Vector2;
    else if constexpr (std::is_same_v<P, engine::Vector3>)
        return KV_ParameterKind::Vector3;
    else if constexpr (std::is_same_v<P, engine::Vector4>)
        return KV_ParameterKind::Vector4;
    else if constexpr (std::is_same_v<P, engine::Color>)
        return KV_ParameterKind::Color;
    else if constexpr (std::is_same_v<P, Vector2Int>)
        return KV_ParameterKind::Vector2Int;
    else if constexpr (std::is_same_v<P, Vector3Int>)
        return KV_ParameterKind::Vector3Int;
    else if constexpr (std::is_enum_v<P>)
        return KV_ParameterKind::Enum;
    else if constexpr (std::is_pointer_v<P> &&
                       std::is_base_of_v<engine::Object, std::remove_pointer_t<P>>)
        return KV_ParameterKind::Object;
    else
        static_assert(kUnsupportedParameter<P>,
                      "parameters: int32_t, int64_t, float, double, std::string, bool, Vector2, "
                      "Vector3, Vector4, Color, Vector2Int, Vector3Int, an enum, or a pointer to "
                      "an engine object");
}

// The C++ value a parameter of stored type P receives; `argument` passed
// CanPass. Returned by value, so a call that changes the event it came from
// cannot pull an argument out from under itself.
template <class P>
P ArgumentAs(const KV_MethodArgument& argument) {
    if constexpr (std::is_same_v<P, int32_t>) {
        return std::get<int32_t>(argument);
    } else if constexpr (std::is_same_v<P, int64_t>) {
        return std::get<int32_t>(argument);
    } else if constexpr (std::is_same_v<P, float> || std::is_same_v<P, double>) {
        if (const int32_t* i = std::get_if<int32_t>(&argument)) return static_cast<P>(*i);
        return static_cast<P>(std::get<float>(argument));
    } else if constexpr (std::is_enum_v<P>) {
        return static_cast<P>(std::get<int32_t>(argument));
    } else if constexpr (std::is_pointer_v<P>) {
        engine::Object* object = std::get<engine::Ref<engine::Object>>(argument).Get();
        return object != nullptr ? dynamic_cast<P>(object) : nullptr;
    } else {
        return std::get<P>(argument);
    }
}

template <class C, auto F, class... A, std::size_t... I>
void CallMember(engine::Object* target, const KV_MethodArgument* arguments, std::tuple<A...>*,
                std::index_sequence<I...>) {
    C* self = dynamic_cast<C*>(target);
    assert(self != nullptr);
    (self->*F)(ArgumentAs<Plain<A>>(arguments[I])...);
}

template <auto F, class... A, std::size_t... I>
void CallStatic(const KV_MethodArgument* arguments, std::tuple<A...>*, std::index_sequence<I...>) {
    F(ArgumentAs<Plain<A>>(arguments[I])...);
}

}  // namespace detail

template <class C>
class KV_MethodType;

// The methods that authored data may call late-bound, by text signature: the
// stand-in for run-time type information, which C++ lacks. Nothing outside
// this list can be reached from data; a name that is not registered resolves
// to nothing. One registry per runtime (Current). Modules register their
// callable methods in their registration functions, before content loads:
//
//   auto& methods = KV_MethodRegistry::Current();
//   if (methods.BeginModule("gameflow.currencies"))
//       methods.Type<KV_Currency>("KV_Currency").Method<&KV_Currency::Earn>("Earn");
//
// A class or enum that appears as a parameter or return type needs a short
// name first (NameType, or Type for a class with methods of its own); the
// engine's value types, Object and GameObject are named already. Mistakes
// (a name twice, an unnamed type, a signature twice on one class) assert.
class KV_MethodRegistry {
  public:
    KV_MethodRegistry();
    KV_MethodRegistry(const KV_MethodRegistry&) = delete;
    KV_MethodRegistry& operator=(const KV_MethodRegistry&) = delete;

    static KV_MethodRegistry& Current();

    // True the first time a module name is given (see AssetRegistry).
    bool BeginModule(std::string_view module);

    // Names class C and returns the builder for its callable methods.
    template <class C>
    KV_MethodType<C> Type(std::string shortName);

    // Names a class or enum for signatures. Naming one type again with the
    // same name is fine.
    template <class T>
    void NameType(std::string shortName) {
        static_assert(std::is_class_v<T> || std::is_enum_v<T>);
        AddName(std::type_index(typeid(T)), std::move(shortName));
    }

    // The short name of a type used in signatures, or empty when unnamed.
    template <class T>
    std::string TypeName() const;
    std::string_view NameOf(std::type_index type) const;

    // The registered methods of the target's run-time type, its bases'
    // included, in registration order.
    std::vector<const KV_MethodInfo*> MethodsOf(const engine::Object& target) const;
    // The first of them whose signature is `signature`, or nullptr.
    const KV_MethodInfo* Find(const engine::Object& target, std::string_view signature) const;

  private:
    template <class C>
    friend class KV_MethodType;

    template <class C, auto F>
    void AddMethod(std::string name);
    void AddName(std::type_index type, std::string shortName);
    void AddInfo(std::unique_ptr<KV_MethodInfo> info);

    template <class P>
    KV_MethodParameter ParameterOf() const {
        KV_MethodParameter parameter;
        parameter.kind = detail::KindOf<P>();
        parameter.typeName = TypeName<P>();
        assert(!parameter.typeName.empty() &&
               "name the parameter's class or enum with NameType before registering the method");
        if constexpr (std::is_pointer_v<P>) {
            parameter.acceptsObject = [](const engine::Object& object) {
                return dynamic_cast<const std::remove_pointer_t<P>*>(&object) != nullptr;
            };
        }
        return parameter;
    }

    std::vector<std::unique_ptr<KV_MethodInfo>> methods_;
    std::map<std::type_index, std::string> names_;
    std::vector<std::string> modules_;
};

// Adds the callable methods of class C.
template <class C>
class KV_MethodType {
  public:
    // `F` is a member function of C (or of a base of C), or a static member
    // or free function listed under C. Its return value is dropped.
    template <auto F>
    KV_MethodType& Method(std::string name) {
        registry_->AddMethod<C, F>(std::move(name));
        return *this;
    }

  private:
    friend class KV_MethodRegistry;
    explicit KV_MethodType(KV_MethodRegistry& registry) : registry_(&registry) {}
    KV_MethodRegistry* registry_;
};

template <class C>
KV_MethodType<C> KV_MethodRegistry::Type(std::string shortName) {
    static_assert(std::is_base_of_v<engine::Object, C>, "targets are engine objects");
    NameType<C>(std::move(shortName));
    return KV_MethodType<C>(*this);
}

template <class T>
std::string KV_MethodRegistry::TypeName() const {
    using P = detail::Plain<T>;
    if constexpr (std::is_void_v<P>)
        return "Void";
    else if constexpr (std::is_same_v<P, int32_t>)
        return "Int32";
    else if constexpr (std::is_same_v<P, int64_t>)
        return "Int64";
    else if constexpr (std::is_same_v<P, float>)
        return "Single";
    else if constexpr (std::is_same_v<P, double>)
        return "Double";
    else if constexpr (std::is_same_v<P, std::string>)
        return "String";
    else if constexpr (std::is_same_v<P, bool>)
        return "Boolean";
    else if constexpr (std::is_same_v<P, engine::Vector2>)
        return "Vector2";
    else if constexpr (std::is_same_v<P, engine::Vector3>)
        return "Vector3";
    else if constexpr (std::is_same_v<P, engine::Vector4>)
        return "Vector4";
    else if constexpr (std::is_same_v<P, engine::Color>)
        return "Color";
    else if constexpr (std::is_same_v<P, Vector2Int>)
        return "Vector2Int";
    else if constexpr (std::is_same_v<P, Vector3Int>)
        return "Vector3Int";
    else if constexpr (std::is_pointer_v<P>)
        return std::string(NameOf(std::type_index(typeid(std::remove_pointer_t<P>))));
    else
        return std::string(NameOf(std::type_index(typeid(P))));
}

template <class C, auto F>
void KV_MethodRegistry::AddMethod(std::string name) {
    using Traits = detail::MethodTraits<decltype(F)>;
    using Arguments = typename Traits::Arguments;
    constexpr std::size_t kCount = std::tuple_size_v<Arguments>;
    if constexpr (Traits::kMember)
        static_assert(std::is_base_of_v<typename Traits::Class, C>,
                      "the method must belong to the class or one of its bases");

    auto info = std::make_unique<KV_MethodInfo>();
    info->name_ = std::move(name);
    info->declaringType_ = std::type_index(typeid(C));
    info->declaringTypeName_ = TypeName<C>();
    info->static_ = !Traits::kMember;
    [&]<std::size_t... I>(std::index_sequence<I...>) {
        (info->parameters_.push_back(
             ParameterOf<detail::Plain<std::tuple_element_t<I, Arguments>>>()),
         ...);
    }
    (std::make_index_sequence<kCount>());

    std::string signature = TypeName<typename Traits::Return>();
    assert(!signature.empty() && "name the return type with NameType before registering");
    signature += ' ';
    signature += info->name_;
    signature += '(';
    for (std::size_t i = 0; i < info->parameters_.size(); ++i) {
        if (i > 0) signature += ", ";
        signature += info->parameters_[i].typeName;
    }
    signature += ')';
    info->signature_ = std::move(signature);

    info->isMethodOf_ = [](const engine::Object& object) {
        return dynamic_cast<const C*>(&object) != nullptr;
    };
    if constexpr (Traits::kMember) {
        info->invoke_ = [](engine::Object* target, const KV_MethodArgument* arguments) {
            detail::CallMember<C, F>(target, arguments, static_cast<Arguments*>(nullptr),
                                     std::make_index_sequence<kCount>());
        };
    } else {
        info->invoke_ = [](engine::Object*, const KV_MethodArgument* arguments) {
            detail::CallStatic<F>(arguments, static_cast<Arguments*>(nullptr),
                                  std::make_index_sequence<kCount>());
        };
    }
    AddInfo(std::move(info));
}

}  // namespace Kelvane::Utility
