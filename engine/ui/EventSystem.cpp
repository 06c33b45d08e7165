#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

namespace {

// The finger Tap presses with, apart from any real finger.
constexpr int32_t kTapFingerId = -1;

struct HeldPress {
    int32_t fingerId = 0;
    bool down = false;
    Vector2 pressPosition;
    // The object whose handlers got the press, checked on release: it may be
    // destroyed while the finger is down.
    Ref<GameObject> target;
};

struct UiState {
    std::vector<Graphic*> graphics;
    // Enough for every finger a phone reports, plus the tap finger.
    std::array<HeldPress, 12> presses;
    RaycastPurpose purpose = RaycastPurpose::Query;
};

UiState& State() { return Runtime::Current().Service<UiState>(); }

int Depth(const Transform* t) {
    int depth = 0;
    for (; t->Parent() != nullptr; t = t->Parent()) ++depth;
    return depth;
}

int SceneOrder(const Scene& scene) {
    const SceneManager& manager = SceneManager::Current();
    for (std::size_t i = 0; i < manager.SceneCount(); ++i)
        if (&manager.GetSceneAt(i) == &scene) return static_cast<int>(i);
    return -1;
}

// Whether `a` comes after `b` in depth-first hierarchy order (so it is drawn
// over it).
bool LaterInHierarchy(const Transform* a, const Transform* b) {
    if (a == b) return false;
    int da = Depth(a), db = Depth(b);
    const Transform* const originalA = a;
    for (; da > db; --da) a = a->Parent();
    for (; db > da; --db) b = b->Parent();
    // One lies below the other: the descendant comes later.
    if (a == b) return originalA != a;
    while (a->Parent() != b->Parent()) {
        a = a->Parent();
        b = b->Parent();
    }
    if (a->Parent() == nullptr && &a->GetGameObject().GetScene() != &b->GetGameObject().GetScene())
        return SceneOrder(a->GetGameObject().GetScene()) >
               SceneOrder(b->GetGameObject().GetScene());
    return a->GetSiblingIndex() > b->GetSiblingIndex();
}

bool Hittable(Graphic& graphic, const Vector2& point, int32_t& sortOrder) {
    if (!graphic.raycastTarget || !graphic.IsActiveAndEnabled()) return false;
    const GameObject& object = graphic.GetGameObject();
    const Canvas* canvas = FindCanvas(object);
    if (canvas == nullptr || !canvas->EffectivelyShown()) return false;
    const RectTransform* rect = graphic.Rect();
    if (rect == nullptr || !rect->ContainsScreenPoint(point)) return false;
    if (!InheritedGroupState(object).blocksRaycasts) return false;
    // Overlay canvases have no event camera.
    if (!graphic.Raycast(point, nullptr)) return false;
    sortOrder = canvas->EffectiveSortingOrder();
    return true;
}

HeldPress* FindPress(UiState& state, int32_t fingerId) {
    for (HeldPress& press : state.presses)
        if (press.down && press.fingerId == fingerId) return &press;
    return nullptr;
}

// The object whose handlers hear a press or release at `point`: the nearest
// one on or above the graphic hit that has a PointerHandler.
GameObject* HandlerObjectUnder(const Vector2& point, RaycastPurpose purpose) {
    UiState& state = State();
    const RaycastPurpose outer = std::exchange(state.purpose, purpose);
    Graphic* hit = Raycast(point);
    state.purpose = outer;
    if (hit == nullptr) return nullptr;
    PointerHandler* handler = hit->GetComponentInParent<PointerHandler>();
    if (handler == nullptr) return nullptr;
    return &dynamic_cast<Component&>(*handler).GetGameObject();
}

// Calls `deliver` on each PointerHandler of `object` that is not a disabled
// behaviour, in component order. The count is read afresh each time: a
// handler may add components (destroying them waits for the frame's end).
template <class F>
void ForEachHandler(const GameObject& object, F&& deliver) {
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        Component& component = object.GetComponentAt(i);
        auto* handler = dynamic_cast<PointerHandler*>(&component);
        if (handler == nullptr) continue;
        const auto* behaviour = dynamic_cast<const Behaviour*>(&component);
        if (behaviour != nullptr && !behaviour->IsActiveAndEnabled()) continue;
        deliver(*handler);
    }
}

// Releases the press; returns the object whose handlers it clicked, or
// nullptr.
GameObject* Release(HeldPress& press, const Vector2& point, bool canceled) {
    press.down = false;
    const Ref<GameObject> target = std::move(press.target);
    press.target.Reset();
    GameObject* object = target.Get();
    if (object == nullptr) return nullptr;
    const PointerEventData event{press.fingerId, point, press.pressPosition};
    ForEachHandler(*object, [&event](PointerHandler& handler) { handler.OnPointerUp(event); });
    // An up callback may have destroyed it; the click then goes nowhere.
    if (canceled || !target || HandlerObjectUnder(point, RaycastPurpose::PressReleased) != object)
        return nullptr;
    ForEachHandler(*object, [&event](PointerHandler& handler) { handler.OnPointerClick(event); });
    return object;
}

GameObject* Up(int32_t fingerId, const Vector2& point, bool canceled) {
    HeldPress* press = FindPress(State(), fingerId);
    return press == nullptr ? nullptr : Release(*press, point, canceled);
}

GameObject* TapObject(const Vector2& screenPoint) {
    PointerDown(kTapFingerId, screenPoint);
    return Up(kTapFingerId, screenPoint, false);
}

}  // namespace

Graphic* Raycast(const Vector2& screenPoint) {
    UiState* state = Runtime::Current().FindService<UiState>();
    if (state == nullptr) return nullptr;
    Graphic* best = nullptr;
    int32_t bestOrder = 0;
    // By index: a graphic's own test may run code (a hole's listeners) that
    // enables or disables graphics, which changes the list.
    for (std::size_t i = 0; i < state->graphics.size(); ++i) {
        Graphic* graphic = state->graphics[i];
        int32_t order = 0;
        if (!Hittable(*graphic, screenPoint, order)) continue;
        if (best == nullptr || order > bestOrder ||
            (order == bestOrder &&
             LaterInHierarchy(&graphic->GetTransform(), &best->GetTransform()))) {
            best = graphic;
            bestOrder = order;
        }
    }
    return best;
}

bool IsPointerOverUi(const Vector2& screenPoint) { return Raycast(screenPoint) != nullptr; }

RaycastPurpose CurrentRaycastPurpose() {
    const UiState* state = Runtime::Current().FindService<UiState>();
    return state != nullptr ? state->purpose : RaycastPurpose::Query;
}

void PointerDown(int32_t fingerId, const Vector2& screenPoint) {
    UiState& state = State();
    if (HeldPress* held = FindPress(state, fingerId)) Release(*held, held->pressPosition, true);
    auto free = std::find_if(state.presses.begin(), state.presses.end(),
                             [](const HeldPress& p) { return !p.down; });
    if (free == state.presses.end()) return;  // more fingers than any screen reports
    GameObject* object = HandlerObjectUnder(screenPoint, RaycastPurpose::PressBegan);
    *free = HeldPress{fingerId, true, screenPoint, Ref<GameObject>(object)};
    if (object == nullptr) return;
    const PointerEventData event{fingerId, screenPoint, screenPoint};
    ForEachHandler(*object, [&event](PointerHandler& handler) { handler.OnPointerDown(event); });
}

void PointerUp(int32_t fingerId, const Vector2& screenPoint, bool canceled) {
    Up(fingerId, screenPoint, canceled);
}

PointerHandler* Tap(const Vector2& screenPoint) {
    const GameObject* object = TapObject(screenPoint);
    return object != nullptr ? object->GetComponent<PointerHandler>() : nullptr;
}

bool Press(Button& button) {
    const RectTransform* rect = button.GetComponent<RectTransform>();
    if (rect == nullptr || !button.IsInteractable()) return false;
    return TapObject(rect->WorldRect().Center()) == &button.GetGameObject();
}

void EventSystem::OnEnable() { Input::SetUiRaycastHook(&IsPointerOverUi); }

void EventSystem::Update() {
    for (const Touch& touch : Input::Touches()) {
        switch (touch.phase) {
            case TouchPhase::Began:
                PointerDown(touch.fingerId, touch.position);
                break;
            case TouchPhase::Ended:
            case TouchPhase::Canceled:
                PointerUp(touch.fingerId, touch.position, touch.phase == TouchPhase::Canceled);
                break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary:
                break;
        }
    }
}

void EventSystem::OnDisable() { Input::ClearUiRaycastHook(); }

namespace detail {

void RegisterGraphic(Graphic& graphic) { State().graphics.push_back(&graphic); }

void UnregisterGraphic(Graphic& graphic) {
    UiState* state = Runtime::Current().FindService<UiState>();
    if (state == nullptr) return;
    auto& list = state->graphics;
    auto found = std::find(list.begin(), list.end(), &graphic);
    if (found == list.end()) return;
    *found = list.back();
    list.pop_back();
}

}  // namespace detail

}  // namespace engine::ui
