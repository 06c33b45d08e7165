#pragma once

#include <string>

#include "engine/assets/Asset.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/scene/GameObject.h"
#include "framework/themes/KV_ThemePropertyValue.h"

namespace Kelvane::Utility::Themes {

// One themed property (a brick colour, the environment scene, ...): its
// current value is whatever the last applied theme gave it. Scene components
// read it through the typed accessors when the manager announces a theme.
// The value lives for the run and is never stored.
class KV_ThemeProperty : public engine::Asset {
  public:
    std::string propertyName = "New Theme Property";
    ThemePropertyType type = ThemePropertyType::Color;
    KV_ThemePropertyValue value;

    // The value names its property, so a theme's values can be matched to it.
    void OnLoad() override;

    engine::Color ColorValue() const { return value.ColorValue(); }
    void SetColorValue(const engine::Color& color) { value.SetColorValue(color); }
    float FloatValue() const { return value.FloatValue(); }
    void SetFloatValue(float v) { value.SetFloatValue(v); }
    bool BoolValue() const { return value.BoolValue(); }
    void SetBoolValue(bool v) { value.SetBoolValue(v); }
    engine::Vector3 Vector3Value() const { return value.Vector3Value(); }
    void SetVector3Value(const engine::Vector3& v) { value.SetVector3Value(v); }
    engine::GameObject* SceneObjectReferenceValue() const {
        return value.SceneObjectReferenceValue();
    }
    void SetSceneObjectReferenceValue(engine::GameObject* object) {
        value.SetSceneObjectReferenceValue(object);
    }
    engine::Object* ObjectReferenceValue() const { return value.ObjectReferenceValue(); }
    void SetObjectReferenceValue(engine::Object* object) { value.SetObjectReferenceValue(object); }
    template <class T>
    T* ExactObjectReferenceValue() const {
        return value.ExactObjectReferenceValue<T>();
    }
    template <class T>
    T* KindOfObjectReferenceValue() const {
        return value.KindOfObjectReferenceValue<T>();
    }
    template <class T>
    T* GetObjectReferenceValueAs() const {
        return value.GetObjectReferenceValueAs<T>();
    }
    template <class T>
    void SetObjectReferenceValueAs(T* object) {
        value.SetObjectReferenceValueAs(object);
    }
    const std::string& StringValue() const { return value.StringValue(); }
    void SetStringValue(std::string v) { value.SetStringValue(std::move(v)); }
    const std::string& ContentReferenceValue() const { return value.ContentReferenceValue(); }
    void SetContentReferenceValue(std::string key) {
        value.SetContentReferenceValue(std::move(key));
    }
};

}  // namespace Kelvane::Utility::Themes
