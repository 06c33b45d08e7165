#pragma once

#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"

namespace engine {

// A perspective camera looking along its object's forward axis (+z), with
// its object's up as screen up. It fills the screen (engine::Screen): screen
// points are pixels from the bottom-left corner, and their z is the depth in
// world units along the camera's forward axis. The object's scale is not
// used.
class Camera : public Behaviour {
  public:
    // The tag of the object whose camera Main() answers.
    static constexpr int32_t kMainCameraTag = 1;

    Camera() = default;

    // The enabled camera (active in hierarchy) whose object is tagged
    // kMainCameraTag, the one enabled first when there are several; nullptr
    // when there is none. A walk of the enabled cameras: cheap, allocates
    // nothing.
    static Camera* Main();

    // Vertical field of view in degrees.
    float FieldOfView() const { return fieldOfView_; }
    void SetFieldOfView(float degrees) { fieldOfView_ = degrees; }
    // Width over height: the screen's until set, and again after ResetAspect.
    float Aspect() const;
    void SetAspect(float aspect);
    void ResetAspect() { aspectSet_ = false; }
    float NearClipPlane() const { return nearClipPlane_; }
    void SetNearClipPlane(float distance) { nearClipPlane_ = distance; }
    float FarClipPlane() const { return farClipPlane_; }
    void SetFarClipPlane(float distance) { farClipPlane_ = distance; }

    int32_t PixelWidth() const;
    int32_t PixelHeight() const;

    // The world point's screen position (x, y) and its depth (z). Points
    // behind the camera get a negative z.
    Vector3 WorldToScreenPoint(const Vector3& position) const;
    // The world point at screen position (x, y) and depth z.
    Vector3 ScreenToWorldPoint(const Vector3& position) const;
    // The ray from the near plane through the screen position (z unused).
    Ray ScreenPointToRay(const Vector3& position) const;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    float fieldOfView_ = 60.0f;
    float aspect_ = 1.0f;
    bool aspectSet_ = false;
    float nearClipPlane_ = 0.3f;
    float farClipPlane_ = 1000.0f;
};

}  // namespace engine
