#include "puzzle/perks/Perk_Hammer.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/math/Vector3.h"
#include "engine/routine/Waits.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "puzzle/board/Tower.h"
#include "puzzle/board/TowerGrid.h"
#include "puzzle/bricks/BrickKindSupport.h"
#include "puzzle/mesh/BrickMeshGenerator.h"
#include "puzzle/perks/HammerInstance.h"

namespace {

// The hammer every hammer perk of the runtime shares.
struct SharedHammerSlot {
    engine::Ref<HammerInstance> hammer;
};

SharedHammerSlot& Slot() { return engine::Runtime::Current().Service<SharedHammerSlot>(); }

// Before the clearing swing over the top of the tower.
constexpr float kClearDelay = 0.5f;

double Now() { return engine::Time::ScaledTime(); }

void SetHeight(HammerInstance* hammer, float height) {
    if (hammer == nullptr) return;
    engine::Transform& transform = hammer->GetTransform();
    engine::Vector3 position = transform.LocalPosition();
    position.y = height;
    transform.SetLocalPosition(position);
}

float Height(const HammerInstance* hammer) {
    return hammer != nullptr ? hammer->GetTransform().LocalPosition().y : 0.0f;
}

// A swing without one before it: the hammer shows at `height` and swings;
// ends at the hit.
engine::Routine PopInAndSwing(engine::Ref<HammerInstance> view, float height, float hitTime) {
    SetHeight(view.Get(), height);
    if (HammerInstance* hammer = view.Get()) {
        hammer->PopIn();
        hammer->PlayAnimation();
    }
    co_await engine::WaitForSeconds(hitTime);
}

}  // namespace

HammerInstance* Perk_Hammer::SharedHammer() { return Slot().hammer.Get(); }

HammerInstance* Perk_Hammer::TakeHammer(Tower& tower) {
    SharedHammerSlot& slot = Slot();
    if (HammerInstance* hammer = slot.hammer.Get()) {
        // Made over another tower (of a scene still loaded): it moves here.
        engine::Transform& transform = hammer->GetTransform();
        if (transform.Parent() != &tower.GetTransform())
            transform.SetParent(&tower.GetTransform(), false);
        return hammer;
    }
    if (!hammerTemplate.IsSet()) return nullptr;
    engine::GameObject* object = engine::Instantiate(hammerTemplate, &tower.GetTransform());
    if (object == nullptr) return nullptr;
    auto* hammer = object->GetComponent<HammerInstance>();
    if (hammer == nullptr) {
        engine::Log::Error("Perk_Hammer " + Name() + ": the hammer template '" +
                           hammerTemplate.Name() + "' makes no HammerInstance");
        engine::Destroy(object);
        return nullptr;
    }
    hammer->SetActive(false);
    slot.hammer = engine::Ref<HammerInstance>(hammer);
    return hammer;
}

void Perk_Hammer::Hit(HammerInstance* view) {
    if (view != nullptr) view->PlayVFX();
    onHit.Invoke();
}

void Perk_Hammer::Stop() {
    HammerInstance* hammer = SharedHammer();
    if (hammer != nullptr && hammer->GetGameObject().ActiveSelf()) hammer->PopOut();
}

engine::Routine Perk_Hammer::ExecutePerk(GameplayRulesManager*, Tower* tower, PieceDropper*) {
    if (tower == nullptr) co_return;
    // Held across the waits, which a scene change may outlast.
    const engine::Ref<Tower> board(tower);
    tower->SetLastPlacedValid(false);
    const engine::Ref<HammerInstance> view(TakeHammer(*tower));
    // Without a view the strikes still land, each at once.
    const float swing = view ? view->animationDuration : 0.0f;
    const float hitTime = view ? view->hitTime : 0.0f;
    const float brickHeight = BrickMeshGenerator::BrickHeight();
    int32_t ring = tower->Grid().GetHeighestOccupiedRing();
    // Negative until the first swing. The game clock may read 0 at a swing,
    // so 0 counts as a swing.
    double lastHit = -1.0;

    // Bricks above the top ring: they are what the ring-limit loss counts,
    // so they go whatever the rings below hold, the top ring included.
    gathered_.clear();
    for (const auto& [coords, cell] : tower->ExtraPiecesStore()) gathered_.push_back(coords);
    if (!gathered_.empty()) {
        co_await engine::WaitForSeconds(kClearDelay);
        if (!board) co_return;
        lastHit = Now();
        co_await PopInAndSwing(view, brickHeight * static_cast<float>(board->Grid().Rings()),
                               hitTime);
        if (!board) co_return;
        Hit(view.Get());
        for (const GridCoords& coords : gathered_)
            if (board->ExtraPiecesStore().count(coords) != 0)
                board->DestroyBrick(coords, true, true);
        gathered_.clear();
    }

    for (int32_t strike = 0; strike < ringsToDestroy && ring >= 0; ++strike) {
        const float target = brickHeight * static_cast<float>(ring);
        if (lastHit >= 0.0) {
            co_await engine::WaitUntil(
                [&] { return Now() - lastHit >= static_cast<double>(swing); });
            lastHit = Now();
            if (HammerInstance* hammer = view.Get()) hammer->PlayAnimation();
            // Down from where the last swing left it, eased in and out, one
            // step a frame.
            const float from = Height(view.Get());
            float t = 0.0f;
            for (;;) {
                t = AdvanceProgress(t, hitTime);
                const float s = t * t * (3.0f - 2.0f * t);
                SetHeight(view.Get(), from + (target - from) * s);
                if (t >= 1.0f) break;
                co_await engine::NextFrame{};
            }
        } else {
            lastHit = Now();
            co_await PopInAndSwing(view, target, hitTime);
        }
        if (!board) co_return;

        Hit(view.Get());
        const int32_t columns = board->Grid().Subdivisions();
        for (int32_t column = 0; column < columns; ++column)
            if (!board->Grid().IsEmptyCell(ring, column))
                board->DestroyBrick(GridCoords(ring, column), true, true);
        --ring;
    }

    // The last swing plays out, less the pop-out's own time.
    HammerInstance* hammer = view.Get();
    if (hammer != nullptr && lastHit >= 0.0) {
        const double left = static_cast<double>(swing) - (Now() - lastHit) -
                            static_cast<double>(hammer->PopDuration());
        if (left > 0.0) co_await engine::WaitForSeconds(static_cast<float>(left));
    }
    if (HammerInstance* shown = view.Get(); shown != nullptr && shown->GetGameObject().ActiveSelf())
        shown->PopOut();
}
