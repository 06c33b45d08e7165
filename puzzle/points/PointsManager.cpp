/*
 * Keeps two counters, the points and the bar points, and shows the second as a bar that fills
 * smoothly. Event handlers change the counters, UpdateBar turns the bar points into a target fill,
 * and Update moves the image towards that target frame by frame, so no handler waits for the
 * display. Init has to run at each level start, since it stops running routines before it resets
 * the counters and the gift. The gift's flight is a separate routine that changes no counter; the
 * bar empties through ResetBarPoints.
 */
#include "puzzle/points/PointsManager.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/core/Runtime.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/render/SkeletonAnimationState.h"
#include "engine/render/SkeletonPlayer.h"
#include "engine/routine/Waits.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "framework/animation/KV_UtilityAnimations.h"
#include "puzzle/bricks/BrickType.h"
#include "puzzle/level/LevelData.h"
#include "puzzle/level/LevelDataVariable.h"
#include "puzzle/mesh/BrickMeshGenerator.h"
#include "puzzle/save/GameLoader.h"
#include "puzzle/save/SaveData.h"

namespace {

using engine::Mathf;
using engine::Vector3;

// The counters stay within int32 whatever content makes them add: a sum
// past either end holds at that end.
int32_t AddClamped(int32_t counter, int64_t amount) {
    // The sum is formed in 64 bits because an int32 sum would overflow before it could be clamped:
    // 2147483640 plus 10 gives 2147483647 here.
    const int64_t sum = static_cast<int64_t>(counter) + amount;
    return static_cast<int32_t>(std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

// The gift and its resting place are UI: a UI element's position is where
// its pivot lies on screen, which its layout decides; any other object's is
// its world position.
Vector3 PositionOf(const engine::Transform& transform) {
    if (const auto* rect = transform.GetComponent<engine::ui::RectTransform>()) {
        const engine::Vector2 screen = rect->ScreenPosition();
        return Vector3(screen.x, screen.y, 0.0f);
    }
    return transform.Position();
}

// Counterpart of PositionOf: it must make the same choice between UI and world object, or a
// position read from one could not be written back to the other.
void PlaceAt(engine::Transform& transform, const Vector3& position) {
    if (auto* rect = transform.GetComponent<engine::ui::RectTransform>())
        rect->SetScreenPosition(engine::Vector2(position.x, position.y));
    else
        transform.SetPosition(position);
}

float Smooth(float u) { return Mathf::SmoothStep(0.0f, 1.0f, u); }

}  // namespace

void PointsManager::OnEnable() {
    // The connections are collected in one holder, so OnDisable can drop them together. An event
    // left unset is simply not heard.
    listening_ += engine::ConnectIfPresent<&PointsManager::OnStartNewTurn>(onStartNewTurn, this);
    listening_ +=
        engine::ConnectIfPresent<&PointsManager::OnBrickDestroyed>(onBrickDestroyed, this);
    listening_ += engine::ConnectIfPresent<&PointsManager::OnRingDestroyed>(onRingDestroyed, this);
    listening_ += engine::ConnectIfPresent<&PointsManager::Init>(onLevelLoaded, this);
    listening_ += engine::ConnectIfPresent<&PointsManager::OnGameplayEnd>(onGameplayEnd, this);
}

void PointsManager::OnDisable() { listening_.Clear(); }

void PointsManager::Start() { RecordGiftStartScale(); }

engine::Transform* PointsManager::Gift() const {
    // The gift has no reference of its own; it is the object that carries giftAnim, so without
    // that view there is no gift to move or scale.
    return giftAnim ? &giftAnim->GetTransform() : nullptr;
}

void PointsManager::RecordGiftStartScale() {
    // Taken only once, because GiftAnimation changes the scale and ends at zero; a later reading
    // could make zero the gift's normal size.
    if (giftStartScaleRecorded_) return;
    const engine::Transform* gift = Gift();
    if (gift == nullptr) return;
    giftStartScale_ = gift->LocalScale().x;
    giftStartScaleRecorded_ = true;
}

void PointsManager::Init() {
    // Comes first, so that a flight still running cannot move or scale the gift again after it is
    // put back.
    StopAllCoroutines();
    // A level loaded before the component's first frame must not shrink the
    // gift to a scale not yet taken.
    RecordGiftStartScale();
    if (engine::Transform* gift = Gift()) {
        if (const engine::Transform* rest = giftStartPoint.Get()) PlaceAt(*gift, PositionOf(*rest));
        gift->SetLocalScale(Vector3::one * giftStartScale_);
    }
    if (engine::SkeletonPlayer* skeleton = giftSkeleton.Get()) {
        skeleton->AnimationState().ClearTrack(0);
        skeleton->AnimationState().SetAnimation(0, giftIdleAnimation, false);
    }
    points_ = 0;
    barPoints_ = 0;
    comboCounter_ = 0;
    if (engine::ui::Image* image = barFill.Get()) image->SetFillAmount(0.0f);
    // The zeros above stand unless there is valid saved data. The image was set empty either way,
    // so saved bar points show as a bar that fills up from 0.
    if (const SaveData* saved = GameLoader::ValidData()) {
        points_ = saved->points;
        barPoints_ = saved->barPoints;
    }
    UpdateBar();
}

void PointsManager::Save(PointsSaveData& data) const {
    data.points = points_;
    data.barPoints = barPoints_;
}

// The cast selects the overload above; without it this function would call itself.
void PointsManager::Save(SaveData& data) { Save(static_cast<PointsSaveData&>(data)); }

void PointsManager::UpdateBar() {
    const PointsSettings* counts = settings.Get();
    // Content keeps the capacity at 1 or more; settings made in code that
    // break that show a full bar rather than divide by nothing.
    if (counts == nullptr || counts->barCapacity <= 0) {
        targetFill_ = counts != nullptr ? 1.0f : 0.0f;
        return;
    }
    // With 30 points of 150 the target is 0.2. Bar points may exceed the capacity: 157 of 150
    // still shows 1, and the extra 7 stay in the counter until ResetBarPoints.
    targetFill_ =
        Mathf::Clamp01(static_cast<float>(barPoints_) / static_cast<float>(counts->barCapacity));
}

void PointsManager::Update() {
    engine::ui::Image* image = barFill.Get();
    if (image == nullptr) return;
    const float fill = image->FillAmount();
    // Each step covers only a share of the gap, so the fill would creep on without end; within
    // 0.001 it counts as arrived.
    if (Mathf::Abs(fill - targetFill_) <= 0.001f) return;
    // At fillSpeed 2 a frame of 0.1 s closes a fifth of the gap, from 0 to 0.1 for a target of
    // 0.5. The clamp keeps a long frame from overshooting.
    image->SetFillAmount(fill + (targetFill_ - fill) *
                                    Mathf::Clamp01(engine::Time::DeltaTime() * fillSpeed));
}

void PointsManager::OnBrickDestroyed(const GridCell& cell) {
    // A cell without a brick type scores nothing. Bricks add to the points alone, not to the bar.
    if (const BrickType* kind = cell.brickType.Get())
        points_ = AddClamped(points_, kind->pointsValue);
}

void PointsManager::OnRingDestroyed() {
    // Counted before the settings are looked at, so the first ring of a turn sees 1 and the combo
    // bonus begins at 2. With the default 5 and 2, three rings in one turn give 5, 7 and 7.
    comboCounter_ = AddClamped(comboCounter_, 1);
    const PointsSettings* counts = settings.Get();
    if (counts == nullptr) return;
    const int64_t bonus =
        static_cast<int64_t>(counts->ringBonus) + (comboCounter_ >= 2 ? counts->comboBonus : 0);
    points_ = AddClamped(points_, bonus);
    barPoints_ = AddClamped(barPoints_, bonus);
    UpdateBar();
}

void PointsManager::OnStartNewTurn() { comboCounter_ = 0; }

void PointsManager::OnGameplayEnd() {
    const PointsSettings* counts = settings.Get();
    const LevelData* level = levelData ? levelData->Value().Get() : nullptr;
    const engine::IntVariable* moves = playerMoves.Get();
    if (counts == nullptr || level == nullptr || moves == nullptr) return;
    // In 64 bits the difference and the product are exact for any int32
    // values, so a far-off target never wraps into a bonus.
    const int64_t over = static_cast<int64_t>(moves->Value()) - level->targetMoves;
    // With 100 points, 5 fewer per move and a target of 20, finishing in 23 moves gives 100 - 15 =
    // 85. At or under the target the full 100 is given.
    const int64_t bonus =
        counts->targetMovesPoints -
        (over < 0 ? 0 : static_cast<int64_t>(counts->targetMovesPointsDiminisher) * over);
    // From 40 moves on in that example the bonus would be 0 or less; the floor keeps a slow finish
    // from costing points already earned.
    points_ = AddClamped(points_, std::max<int64_t>(0, bonus));
}

void PointsManager::ResetBarPoints() {
    // Points beyond the capacity are dropped too, not carried into the next bar.
    barPoints_ = 0;
    UpdateBar();
}

void PointsManager::PlayGiftAnimation() { StartCoroutine(GiftAnimation()); }

engine::Routine PointsManager::GiftAnimation() {
    // Checked references: the HUD may go while the gift flies.
    const engine::Ref<engine::Transform> gift(Gift());
    const engine::Ref<engine::Camera> camera(engine::Camera::Main());
    // The dropper's shown piece sits at the middle of the facing column's
    // brick.
    const Vector3 offset = Vector3::forward * BrickMeshGenerator::DistanceFromCenter() +
                           Vector3::up * (BrickMeshGenerator::BrickHeight() * 0.5f);
    const float startScale = gift ? gift->LocalScale().x : 0.0f;
    Vector3 startPos;
    if (const engine::Transform* rest = giftStartPoint.Get())
        startPos = PositionOf(*rest);
    else if (gift)
        startPos = PositionOf(*gift);
    // The default 0.25 s gives 4 per second, so a frame of 0.05 s advances t by 0.2. A duration of
    // 0 or less ends the flight in one frame of a millisecond or more.
    const float speed = giftTravelDuration > 0.0f ? 1.0f / giftTravelDuration : 1000.0f;

    for (float t = 0.0f; t < 1.0f;) {
        t = Mathf::Clamp01(t + engine::Time::DeltaTime() * speed);
        if (engine::Transform* flying = gift.Get()) {
            // Without a camera or a dropper there is nowhere to fly: the
            // gift grows where it is.
            Vector3 target = startPos;
            // Looked up every frame, so the flight still ends at the dropper if it or the camera
            // moves meanwhile.
            if (camera && dropper)
                target = camera->WorldToScreenPoint(dropper->Position() + offset);
            // Height follows the cube of t and the sideways path its square, which bends the
            // flight: halfway, at t = 0.5, the easing gets 0.25 for x and 0.125 for y.
            const float along = Smooth(std::min(t * t, 1.0f));
            PlaceAt(*flying, Vector3(Mathf::Lerp(startPos.x, target.x, along),
                                     Mathf::Lerp(startPos.y, target.y, Smooth(t * t * t)), 0.0f));
            flying->SetLocalScale(Vector3::one * Mathf::Lerp(startScale, 1.0f, along));
        }
        // Also waited after the last step, so the gift is seen at its target for a frame before it
        // opens.
        co_await engine::NextFrame{};
    }

    // Stays 0 without a skeleton or a started animation, and the gift then goes back without
    // waiting for an opening.
    float openDuration = 0.0f;
    if (engine::SkeletonPlayer* skeleton = giftSkeleton.Get())
        if (const auto* open = skeleton->AnimationState().SetAnimation(0, giftOpenAnimation, false))
            openDuration = open->duration;
    onGiftCharge.Invoke();
    // Started as its own routine, not awaited, so that the wait for the burst and the wait for the
    // opening run side by side.
    StartCoroutine(PlayExplosion());
    co_await engine::WaitForSeconds(openDuration);

    if (engine::Transform* opened = gift.Get()) {
        // Zero scale hides the gift while it jumps back to its resting place.
        opened->SetLocalScale(Vector3::zero);
        if (const engine::Transform* rest = giftStartPoint.Get())
            PlaceAt(*opened, PositionOf(*rest));
    }
    if (engine::SkeletonPlayer* skeleton = giftSkeleton.Get())
        skeleton->AnimationState().SetAnimation(0, giftIdleAnimation, false);
    if (Kelvane::Utility::KV_UtilityAnimations* view = giftAnim.Get()) view->PlayCustomAnimation(0);
}

engine::Routine PointsManager::PlayExplosion() {
    co_await engine::WaitForSeconds(giftTravelDuration + giftExplosionTime);
    onGiftOpen.Invoke();
}
