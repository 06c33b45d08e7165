/*
 * Sizes and places the drill's visible body from the current brick geometry, so that geometry must
 * be set up before a drill is spawned.
 */
#include "puzzle/bricks/special/DrillBrickInstance.h"

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "puzzle/mesh/BrickMeshGenerator.h"

void DrillBrickInstance::SetBodyTransform() {
    engine::Transform* transform = body.Get();
    if (transform == nullptr) return;
    const float columns = static_cast<float>(BrickMeshGenerator::Subdivisions());
    // With 13 columns the share is (13 - 6) / 14 = 0.5, midway between the two scales; 4 columns
    // clamp to 0.
    const float share = engine::Mathf::Clamp01((columns - 6.0f) / 14.0f);
    transform->SetLocalPosition(engine::Vector3(0.0f, BrickMeshGenerator::BrickHeight(),
                                                BrickMeshGenerator::DistanceFromCenter()));
    transform->SetLocalRotation(engine::Quaternion::identity);
    transform->SetLocalScale(engine::Vector3::one * (scale6 + (scale20 - scale6) * share));
}
