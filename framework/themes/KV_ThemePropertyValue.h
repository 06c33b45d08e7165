#pragma once

#include <cstdint>
#include <string>
#include <typeinfo>

#include "engine/assets/Asset.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/scene/GameObject.h"

namespace Kelvane::Utility::Themes {

class KV_ThemeProperty;

// What a theme property holds; picks the typed accessor (and the setter's
// event) that reads it. Stored as a number in content.
enum class ThemePropertyType : int32_t {
    Color = 0,
    Float = 1,
    Bool = 2,
    Vector3 = 3,
    Sprite = 4,
    Texture2D = 5,
    Material = 6,
    Mesh = 7,
    SceneObject = 8,
    Object = 9,
    String = 10,
    ContentReference = 11,
};

// Four floats shared by the colour, number, flag and vector kinds.
struct KV_ThemeRawValue {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    bool operator==(const KV_ThemeRawValue&) const = default;
};

// One value of one theme property. The storage is shared by all kinds; the
// typed accessors read it the way the property's type says. Themes carry a
// list of these, and applying a theme copies them into the properties.
class KV_ThemePropertyValue {
  public:
    engine::Ref<KV_ThemeProperty> property;
    KV_ThemeRawValue rawValue;
    // Sprites, textures, materials, meshes, scene objects and other objects.
    engine::Ref<engine::Object> objectReference;
    std::string stringValue;
    // The key of a piece of remote content (an environment scene, say).
    std::string assetReference;
    // Content can only name assets; the loader fills this and the value's
    // after-load hook moves it into objectReference. Code sets
    // objectReference directly.
    engine::Ref<engine::Asset> authoredObject;

    engine::Color ColorValue() const { return {rawValue.x, rawValue.y, rawValue.z, rawValue.w}; }
    void SetColorValue(const engine::Color& color) {
        rawValue = {color.r, color.g, color.b, color.a};
    }

    float FloatValue() const { return rawValue.x; }
    void SetFloatValue(float value) { rawValue.x = value; }

    bool BoolValue() const { return rawValue.x != 0.0f; }
    void SetBoolValue(bool value) { rawValue.x = value ? 1.0f : 0.0f; }

    engine::Vector3 Vector3Value() const { return {rawValue.x, rawValue.y, rawValue.z}; }
    void SetVector3Value(const engine::Vector3& v) { rawValue = {v.x, v.y, v.z, 0.0f}; }

    // The referenced object when it is exactly a game object, else null.
    engine::GameObject* SceneObjectReferenceValue() const {
        return ExactObjectReferenceValue<engine::GameObject>();
    }
    void SetSceneObjectReferenceValue(engine::GameObject* object) { objectReference = object; }

    // Whatever is referenced, of any type.
    engine::Object* ObjectReferenceValue() const { return objectReference.Get(); }
    void SetObjectReferenceValue(engine::Object* object) { objectReference = object; }

    // The referenced object when its run-time type is exactly T (the sprite,
    // texture and mesh kinds read this way), else null.
    template <class T>
    T* ExactObjectReferenceValue() const {
        engine::Object* object = objectReference.Get();
        if (object == nullptr || typeid(*object) != typeid(T)) return nullptr;
        return static_cast<T*>(object);
    }
    // The referenced object when it is a T or derives from it (the material
    // kind reads this way), else null.
    template <class T>
    T* KindOfObjectReferenceValue() const {
        return dynamic_cast<T*>(objectReference.Get());
    }

    // The referenced object as a T; null when nothing is referenced. Asking
    // for the wrong type is an authoring mistake: it is logged as an error
    // and reads as null.
    template <class T>
    T* GetObjectReferenceValueAs() const {
        engine::Object* object = objectReference.Get();
        if (object == nullptr) return nullptr;
        T* cast = dynamic_cast<T*>(object);
        if (cast == nullptr)
            engine::Log::Error("Theme value of '" + object->Name() + "' is not of the asked type");
        return cast;
    }
    template <class T>
    void SetObjectReferenceValueAs(T* object) {
        objectReference = engine::Ref<engine::Object>(object);
    }

    const std::string& StringValue() const { return stringValue; }
    void SetStringValue(std::string value) { stringValue = std::move(value); }

    const std::string& ContentReferenceValue() const { return assetReference; }
    void SetContentReferenceValue(std::string key) { assetReference = std::move(key); }

    // The all-empty value, handed out where a lookup finds nothing.
    static const KV_ThemePropertyValue& Empty();
};

}  // namespace Kelvane::Utility::Themes
