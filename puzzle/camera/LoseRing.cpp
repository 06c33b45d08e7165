/*
 * Board changes choose whether the ring pulses and how fast; Update then blends the two colours
 * each frame while `active_` is set. Clear is the common way out, for a loaded level, a missing
 * tower or a count without a rate.
 */
#include "puzzle/camera/LoseRing.h"

#include "engine/core/Runtime.h"
#include "engine/math/Mathf.h"
#include "engine/render/Material.h"
#include "engine/scene/SceneManager.h"
#include "puzzle/board/Tower.h"
#include "puzzle/board/TowerGrid.h"

void LoseRing::Start() { tower = engine::FindObjectOfType<Tower>(); }

void LoseRing::OnEnable() {
    listening_ += engine::ConnectIfPresent<&LoseRing::CheckState>(onTowerChange, this);
    listening_ += engine::ConnectIfPresent<&LoseRing::Clear>(onLevelLoaded, this);
}

void LoseRing::OnDisable() { listening_.Clear(); }

void LoseRing::CheckState() {
    const Tower* watched = tower.Get();
    if (watched == nullptr) {
        Clear();
        return;
    }
    const TowerGrid& grid = watched->Grid();
    // The highest ring is an index, hence the - 1: 12 rings with ring 9 occupied leave 2 free.
    const int32_t freeRings =
        static_cast<int32_t>(grid.Rings()) - grid.GetHeighestOccupiedRing() - 1;
    float rate = 0.0f;
    if (!frequenciesPerRemainigRings.TryGetValue(freeRings, rate)) {
        Clear();
        return;
    }
    frequency_ = rate;
    pulseTime_ = 0.0f;
    active_ = true;
}

void LoseRing::Clear() {
    // Update writes no colour once inactive, so the normal one must be put back here.
    SetColor(normalColor);
    active_ = false;
}

void LoseRing::Update() {
    if (!active_) return;
    // Maps the sine from [-1, 1] to [0, 1]; a pulse starts at 0.5, halfway between the colours.
    const float k =
        engine::Mathf::Clamp01(engine::Mathf::Sin(pulseTime_ * frequency_) * 0.5f + 0.5f);
    SetColor(engine::Color::Lerp(normalColor, alarmColor, k));
    pulseTime_ += engine::Time::DeltaTime();
}

void LoseRing::SetColor(const engine::Color& color) {
    engine::Renderer* renderer = rend.Get();
    if (renderer == nullptr) return;
    if (engine::Material* material = renderer->GetMaterial().Get())
        material->SetColor(colorId, color);
}
