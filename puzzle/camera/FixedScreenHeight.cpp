#include "puzzle/camera/FixedScreenHeight.h"

#include "engine/core/Runtime.h"
#include "engine/input/Screen.h"
#include "engine/math/Mathf.h"
#include "engine/math/Ray.h"
#include "engine/scene/Transform.h"

void FixedScreenHeight::Start() {
    cam = engine::Camera::Main();
    pos_ = planeNormal * planeDistance;
    // The plane through the point the object is kept at, so the height
    // found is the one at the object's own depth. (A plane's distance counts
    // the other way: Plane(n, d) passes through -d x n.)
    const engine::Vector3 normal = planeNormal.Normalized();
    plane_ = engine::Plane(normal, -engine::Vector3::Dot(normal, pos_));
}

void FixedScreenHeight::Update() {
    const engine::Camera* camera = cam.Get();
    if (camera == nullptr) return;
    const engine::Vector3 screenPoint(
        static_cast<float>(engine::Screen::Width()) * 0.5f,
        height / 100.0f * static_cast<float>(engine::Screen::Height()), 0.0f);
    const engine::Ray ray = camera->ScreenPointToRay(screenPoint);
    float enter = 0.0f;
    if (!plane_.Raycast(ray, enter)) return;
    pos_.y = ray.GetPoint(enter).y;
    engine::Transform& transform = GetTransform();
    transform.SetPosition(engine::Vector3::Lerp(
        transform.Position(), pos_,
        engine::Mathf::Clamp01(engine::Time::DeltaTime() * movementSharpness)));
}
