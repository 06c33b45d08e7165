/*
 * Keeps a per-runtime list of enabled cameras, from which Main picks, and converts between world
 * and screen points. OnEnable and OnDisable maintain the list, so Main sees a camera only between
 * those two calls. The two point conversions are inverses built on the same field of view, aspect
 * and pixel size, so a change to one needs the matching change in the other.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/input/Screen.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {

// The runtime's enabled cameras, in the order they were enabled.
struct EnabledCameras {
    std::vector<Camera*> list;
};

}  // namespace

Camera* Camera::Main() {
    const EnabledCameras* cameras = Runtime::Current().FindService<EnabledCameras>();
    if (cameras == nullptr) return nullptr;
    for (Camera* camera : cameras->list)
        if (camera->GetGameObject().Tag() == kMainCameraTag) return camera;
    return nullptr;
}

// A camera enabled again goes to the back of the list, behind others with the same tag.
void Camera::OnEnable() { Runtime::Current().Service<EnabledCameras>().list.push_back(this); }

void Camera::OnDisable() {
    EnabledCameras* cameras = Runtime::Current().FindService<EnabledCameras>();
    if (cameras != nullptr) std::erase(cameras->list, this);
}

float Camera::Aspect() const {
    if (aspectSet_) return aspect_;
    return static_cast<float>(Screen::Width()) / static_cast<float>(Screen::Height());
}

void Camera::SetAspect(float aspect) {
    aspect_ = aspect;
    aspectSet_ = true;
}

int32_t Camera::PixelWidth() const { return Screen::Width(); }
int32_t Camera::PixelHeight() const { return Screen::Height(); }

Vector3 Camera::WorldToScreenPoint(const Vector3& position) const {
    const Transform& t = GetTransform();
    const Vector3 view = Quaternion::Inverse(t.Rotation()) * (position - t.Position());
    const float tanHalf = std::tan(fieldOfView_ * Mathf::Deg2Rad * 0.5f);
    const float ndcX = view.x / (view.z * tanHalf * Aspect());
    // At the default 60 degrees tanHalf is about 0.577, so at depth 10 half the view's height is
    // 5.77: view.y = 5.77 gives ndcY = 1, the top edge, and 0 gives the middle.
    const float ndcY = view.y / (view.z * tanHalf);
    return Vector3((ndcX + 1.0f) * 0.5f * static_cast<float>(PixelWidth()),
                   (ndcY + 1.0f) * 0.5f * static_cast<float>(PixelHeight()), view.z);
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& position) const {
    const Transform& t = GetTransform();
    const float tanHalf = std::tan(fieldOfView_ * Mathf::Deg2Rad * 0.5f);
    const float ndcX = position.x / static_cast<float>(PixelWidth()) * 2.0f - 1.0f;
    const float ndcY = position.y / static_cast<float>(PixelHeight()) * 2.0f - 1.0f;
    const Vector3 view(ndcX * position.z * tanHalf * Aspect(), ndcY * position.z * tanHalf,
                       position.z);
    return t.Position() + t.Rotation() * view;
}

Ray Camera::ScreenPointToRay(const Vector3& position) const {
    const Vector3 onNear = ScreenToWorldPoint(Vector3(position.x, position.y, nearClipPlane_));
    // The camera's position and onNear both lie on the line through the pixel, so their difference
    // is the direction; a near distance of 0 would make it zero.
    return Ray(onNear, onNear - GetTransform().Position());
}

}  // namespace engine
