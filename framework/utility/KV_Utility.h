#pragma once

#include <array>
#include <cassert>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/LayerMask.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"

namespace engine {
class Camera;
class CharacterController;
class Collider;
}  // namespace engine

namespace Kelvane::Utility {

// The log types the framework log is called with.
enum class LogType { Error, Assert, Warning, Log, Exception };

// A component type whose data can be copied from another of its type. The
// copy hook is the type's own `CopyFrom(const T&)` (it may be virtual, so a
// base's hook reached through a derived type copies the derived data too);
// types opt in by writing one. C++ has no run-time field list to walk, so the
// type itself says what its data is.
template <class T>
concept KV_CopyableComponent = std::derived_from<T, engine::Component> &&
    requires(T& to, const T& from) {
    to.CopyFrom(from);
};

// The framework's stateless helpers. Random draws use the runtime's shared
// generator (engine::Random::Shared()); number texts use the runtime's current
// culture. Main thread only.
class KV_Utility {
  public:
    KV_Utility() = delete;

    // Digit table of AppendNonAlloc.
    static constexpr std::string_view digits = "0123456789";
    // Base letter of the two-letter number suffixes.
    static constexpr int32_t charA = 'a';
    // Suffix by base-1000 exponent, for exponents 0 to 4.
    static constexpr std::array<std::string_view, 5> units = {"", "K", "M", "B", "T"};

    // Transforms and hierarchy ----------------------------------------------
    // The Set forms replace only the components given and return the
    // transform for chaining.

    static void CopyPositionAndRotatationFrom(engine::Transform& transform,
                                              const engine::Transform& source);
    static void CopyLocalPositionAndRotatationFrom(engine::Transform& transform,
                                                   const engine::Transform& source);
    static engine::Transform& SetPosition(engine::Transform& transform,
                                          std::optional<float> x = std::nullopt,
                                          std::optional<float> y = std::nullopt,
                                          std::optional<float> z = std::nullopt);
    static engine::Transform& SetLocalPosition(engine::Transform& transform,
                                               std::optional<float> x = std::nullopt,
                                               std::optional<float> y = std::nullopt,
                                               std::optional<float> z = std::nullopt);
    static engine::Transform& SetLocalScale(engine::Transform& transform,
                                            std::optional<float> x = std::nullopt,
                                            std::optional<float> y = std::nullopt,
                                            std::optional<float> z = std::nullopt);
    static engine::Transform& SetEulerAngles(engine::Transform& transform,
                                             std::optional<float> x = std::nullopt,
                                             std::optional<float> y = std::nullopt,
                                             std::optional<float> z = std::nullopt);
    static engine::Transform& SetLocalEulerAngles(engine::Transform& transform,
                                                  std::optional<float> x = std::nullopt,
                                                  std::optional<float> y = std::nullopt,
                                                  std::optional<float> z = std::nullopt);
    // The world scale with the given components replaced, reached by first
    // resetting the local scale to one and then dividing by the world scale
    // measured after that reset.
    static engine::Transform& SetLossyScale(engine::Transform& transform,
                                            std::optional<float> x = std::nullopt,
                                            std::optional<float> y = std::nullopt,
                                            std::optional<float> z = std::nullopt);
    // Destroys every direct child's object at the end of the frame.
    static engine::Transform& DestroyAllChildren(engine::Transform& transform);
    // Deactivates every direct child.
    static engine::Transform& DisableAllChildren(engine::Transform& transform);

    // The nearest ancestor (not the object itself) carrying `tag`, or nullptr.
    static engine::GameObject* FindParentWithTag(const engine::GameObject& childObject,
                                                 int32_t tag);
    // Every descendant carrying `tag` (inactive ones included), depth first
    // with children in order; `parent` itself is not tested.
    static std::vector<engine::GameObject*> FindObjectsWithTag(const engine::GameObject& parent,
                                                               int32_t tag);
    // Scales `target` to `newScale` about `pivot` (in the parent's space);
    // the x ratio of new to old scale moves all three axes.
    static void ScaleAround(engine::Transform& target, const engine::Vector3& pivot,
                            const engine::Vector3& newScale);
    // Sets the layer on the object and on every descendant that is active in
    // hierarchy; inactive descendants (and everything below them) keep theirs.
    static void AssignLayerToHierarchy(engine::GameObject& gameObject, int32_t layer);
    static void StripCloneFromName(engine::GameObject& gameObject);
    // The name up to the first "(Clone)", or the whole name.
    static std::string GetNameWithoutClone(const engine::GameObject& gameObject);

    // Builds the template's objects, the root at the world pose, under
    // `parent` when given; nullptr (logged) for an unknown template.
    static engine::GameObject* InstantiateTemplate(const engine::Prefab& prefab,
                                                   const engine::Vector3& position,
                                                   const engine::Quaternion& rotation,
                                                   engine::Transform* parent = nullptr);
    // The same, returning the new root's T (nullptr when it has none; the
    // objects are kept).
    template <class T>
    static T* InstantiateTemplate(const engine::Prefab& prefab, const engine::Vector3& position,
                                  const engine::Quaternion& rotation,
                                  engine::Transform* parent = nullptr) {
        engine::GameObject* root = InstantiateTemplate(prefab, position, rotation, parent);
        return root != nullptr ? root->GetComponent<T>() : nullptr;
    }

    // Deferred destroy; nullptr is ignored.
    static void DestroySafe(engine::GameObject* object);
    static void DestroySafe(engine::Component* component);

    // Copies `other`'s data onto `comp` through the type's CopyFrom hook and
    // returns `comp` as a T; nullptr (nothing copied) when the two are not of
    // the same run-time type.
    template <KV_CopyableComponent T>
    static T* GetCopyOf(engine::Component& comp, const T& other) {
        if (typeid(comp) != typeid(other)) return nullptr;
        T* target = dynamic_cast<T*>(&comp);
        if (target == nullptr) return nullptr;
        target->CopyFrom(other);
        return target;
    }
    // Adds a new T to `go` and copies `toAdd` onto it. nullptr when `toAdd`
    // is of a type derived from T (the new T stays on the object, uncopied).
    template <KV_CopyableComponent T>
    static T* AddComponent(engine::GameObject& go, const T& toAdd) {
        T& added = go.AddComponent<T>();
        return GetCopyOf(added, toAdd);
    }

    // The T on the object of each given component, skipping those without
    // one (and null entries).
    template <class T, class C>
    static std::vector<T*> GetItemsAsT(const std::vector<C*>& objects) {
        std::vector<T*> found;
        for (C* object : objects) {
            if (object == nullptr) continue;
            if (T* item = object->template GetComponent<T>()) found.push_back(item);
        }
        return found;
    }

    // Every T on objects active in hierarchy under each root of the active
    // scene, roots in scene order, each tree depth first.
    template <class T>
    static std::vector<T*> FindInterfaces() {
        std::vector<T*> found;
        engine::Scene& scene = engine::SceneManager::Current().GetActiveScene();
        for (std::size_t i = 0; i < scene.RootCount(); ++i) {
            std::vector<T*> inTree = scene.GetRoot(i).GetComponentsInChildren<T>(false);
            found.insert(found.end(), inTree.begin(), inTree.end());
        }
        return found;
    }

    // Vectors, angles and rectangles -------------------------------------------

    static engine::Vector2 Change2(const engine::Vector2& vector,
                                   std::optional<float> x = std::nullopt,
                                   std::optional<float> y = std::nullopt);
    static engine::Vector3 Change3(const engine::Vector3& vector,
                                   std::optional<float> x = std::nullopt,
                                   std::optional<float> y = std::nullopt,
                                   std::optional<float> z = std::nullopt);
    static engine::Vector4 Change4(const engine::Vector4& vector,
                                   std::optional<float> x = std::nullopt,
                                   std::optional<float> y = std::nullopt,
                                   std::optional<float> z = std::nullopt,
                                   std::optional<float> w = std::nullopt);
    static engine::Color Change(const engine::Color& color, std::optional<float> r = std::nullopt,
                                std::optional<float> g = std::nullopt,
                                std::optional<float> b = std::nullopt,
                                std::optional<float> a = std::nullopt);
    static engine::Color ChangeAlpha(const engine::Color& color, float a);

    static engine::Vector2 RotateRad(const engine::Vector2& v, float angleRad);
    static engine::Vector2 RotateDeg(const engine::Vector2& v, float angleDeg);
    static engine::Vector2 CreateVector2AngleRad(float angleRad);
    static engine::Vector2 CreateVector2AngleDeg(float angleDeg);
    static float GetAngleRad(const engine::Vector2& vector);
    static float GetAngleDeg(const engine::Vector2& vector);

    // The tolerance is compared with the squared distance as it is (not
    // squared itself).
    static bool V3Equal(const engine::Vector3& a, const engine::Vector3& b, float tolerancy);
    static engine::Vector2 XZ(const engine::Vector3& vector);
    static engine::Vector3 ToXZ(const engine::Vector2& vector);
    static engine::Vector2 ClampComponents(const engine::Vector2& vector, float min, float max);
    static engine::Vector3 ClampComponents(const engine::Vector3& vector, float min, float max);
    // Limits the rotation about each axis to +-bounds (degrees, per axis).
    static engine::Quaternion ClampRotation(const engine::Quaternion& q,
                                            const engine::Vector3& bounds);

    static engine::Vector2 RandomPosition(const engine::Rect& rect, float extendDistance);
    static engine::Rect RandomSubRect(const engine::Rect& rect, float width, float height);
    static engine::Vector2 Clamp2(const engine::Rect& rect, const engine::Vector2& position,
                                  float extendDistance);
    // z is left as it is.
    static engine::Vector3 Clamp3(const engine::Rect& rect, const engine::Vector3& position,
                                  float extendDistance);
    static engine::Rect Extend(const engine::Rect& rect, float extendDistance);
    // Strictly inside the rectangle shrunk by `extendDistance` on every side.
    static bool Contains(const engine::Rect& rect, const engine::Vector2& position,
                         float extendDistance);
    // (xMin, yMin), (xMax, yMin), (xMax, yMax), (xMin, yMax).
    static std::array<engine::Vector2, 4> GetCornerPoints(const engine::Rect& rect);

    // `layer` is taken mod 32, as a shift count.
    static bool ContainsLayer(engine::LayerMask mask, int32_t layer);
    // The layer number of a one-layer mask (the base-2 logarithm, truncated).
    // The empty mask gives INT32_MIN and a mask with bit 31 set gives 0, as
    // the saturating conversion of the logarithm does on the phones.
    static int32_t LayerMaskToInt(engine::LayerMask mask);
    // Asserts at least one collider (an empty list gives empty bounds).
    static engine::Bounds CombineColliderBounds(std::span<engine::Collider* const> colliders);
    static void GetCapsuleCastData(const engine::CharacterController& characterController,
                                   const engine::Vector3& origin, engine::Vector3& point1,
                                   engine::Vector3& point2, float& radius);
    // `angle` in radians.
    static float CalculateLaunchSpeed(float distance, float yOffset, float gravity, float angle);
    // Width and height of the camera's view at `distance`; an aspect of 0
    // takes the camera's.
    static engine::Vector2 CalculateViewportWorldSizeAtDistance(const engine::Camera& camera,
                                                                float distance,
                                                                float aspectRatio = 0.0f);

    // Numbers, randomness and collections ---------------------------------------

    static float Remap(float value, float from1, float to1, float from2, float to2);
    static bool RoughlyEqual(float a, float b, float threshold);
    static float SmootherStep(float t);
    static engine::Vector2 RandomOnUnitCircle();
    static float RandomSign();
    static bool RandomBool();
    // A weighted pick: index i with a chance proportional to chances[i]; -1
    // for an empty list (or when no index is reached). A draw of exactly 0
    // picks index 0 even when its chance is 0.
    static int32_t RandomInidex(std::span<const float> chances);
    // `length` entries: distinct picks from minIndex..maxIndex (both
    // included) in random order, then zeros once the range is used up.
    static std::vector<int32_t> RandomIndexArray(int32_t length, int32_t minIndex,
                                                 int32_t maxIndex);

    // Not absent and not empty.
    template <class C>
    static bool HasElements(const C* items) {
        return items != nullptr && !items->empty();
    }
    template <class C>
    static bool HasElements(const C& items) {
        return !items.empty();
    }

    // A uniform pick; the default value when empty, the only element without
    // a draw when there is one.
    template <class C>
    static typename C::value_type RandomElement(const C& items) {
        using T = typename C::value_type;
        if (items.empty()) return T{};
        if (items.size() == 1) return items[0];
        const int32_t count = static_cast<int32_t>(items.size());
        return items[static_cast<std::size_t>(engine::Random::Shared().Range(0, count))];
    }

    // Takes a uniformly picked element out of the list: with `keepListOrder`
    // the rest close up, otherwise the last element moves into its slot. The
    // default value when empty; the only element without a draw when there
    // is one (it is taken out as well).
    template <class T>
    static T RemoveRandomElement(std::vector<T>& items, bool keepListOrder) {
        if (items.empty()) return T{};
        if (items.size() == 1) {
            T only = std::move(items[0]);
            items.clear();
            return only;
        }
        const int32_t count = static_cast<int32_t>(items.size());
        const std::size_t index =
            static_cast<std::size_t>(engine::Random::Shared().Range(0, count));
        T picked = std::move(items[index]);
        if (keepListOrder) {
            items.erase(items.begin() + static_cast<std::ptrdiff_t>(index));
        } else {
            if (index != items.size() - 1) items[index] = std::move(items.back());
            items.pop_back();
        }
        return picked;
    }

    // Appends `i` in decimal; allocates nothing once `s` has the capacity.
    static std::string& AppendNonAlloc(std::string& s, int32_t i);

    // Compact number texts ("1.23K", "25aa"), in the current culture. The
    // mantissa is floored to its hundredth; NaN and the infinities have no
    // magnitude to compact and print as the culture writes them, unsuffixed.
    static std::string FormatNumber(double value, bool twoCases);
    static std::string FormatNumberNoCase(double value);
    static std::string FormatNumberLessDecial(double value);
    // The suffix of a base-1000 exponent: "", "K", "M", "B", "T" for 0 to 4,
    // then "aa" (5) to "zz" (680), and "_" beyond.
    static void AppendNumberSuffix(std::string& out, int32_t exponent);

    // A bool kept in the plain preference store as the int 1 or 0.
    static bool GetStoredBool(std::string_view key, bool defaultValue);
    static void SetStoredBool(std::string_view key, bool value);

    // The framework log: "[KV] " + message, by type (Error and Exception as
    // errors, Warning as a warning, Log as information, Assert not at all).
    // `color` only tells readers of the code which area logs; it is not used.
    static void Log(std::string_view message, const engine::Color& color = engine::Color(),
                    LogType type = LogType::Log);
};

}  // namespace Kelvane::Utility
