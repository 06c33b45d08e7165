// The board's components that hear events while enabled: however often they
// are disabled and enabled, each holds one handler per heard event, and a
// disable takes the handlers off the events they went on even when the
// fields were rewired in between.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/atoms/Atoms.h"
#include "engine/render/Material.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "puzzle/board/Tower.h"
#include "puzzle/camera/CameraController.h"
#include "puzzle/camera/LoseRing.h"
#include "puzzle/pieces/BrickPieceDataEvent.h"
#include "puzzle/pieces/BrickPieceDataEventListener.h"
#include "puzzle/pieces/Piece.h"
#include "puzzle/pieces/PieceDropper.h"
#include "puzzle/pieces/PiecePreview.h"
#include "puzzle/rules/GameplayRuleEvent.h"
#include "puzzle/rules/GameplayRulesManager.h"
#include "tests/support/TestRuntime.h"

namespace {

// Every event some case hears, and what the forwarding listeners pass on.
struct Events {
    engine::Vector2Event drag{"OnDrag"};
    engine::Vector2Event tap{"OnTap"};
    BrickPieceDataEvent dropped{"OnPieceDropped"};
    BrickPieceDataEvent spawned{"OnPieceSpawned"};
    engine::BoolEvent show{"ShowPreviewRequest"};
    engine::IntEvent rotate{"OnTowerRotate"};
    engine::VoidEvent towerChange{"OnTowerChange"};
    engine::VoidEvent levelLoaded{"OnLevelLoaded"};
    engine::Material previewMaterial{"PreviewMaterial"};
    // The rule manager's.
    engine::VoidEvent applyRules{"ApplyRulesRequest"};
    GameplayRuleEvent playRule{"PlayRuleRequest"};
    GameplayRuleEvent playAdditionalRule{"PlayAdditionalRuleRequest"};
    // Starts at 0 and is raised by the lambdas the two forwarding cases add, so one raise of
    // `spawned` must bring it to exactly 1.
    int forwarded = 0;
};

// One row of the table. The functions are plain pointers, so a row's lambdas can't capture and
// must reach everything through their arguments; that is why `unwire` looks the component up again
// by type.
struct ListenerCase {
    const char* name;
    // Adds the component wired to `events` (before the object wakes, as a
    // scene builder does) and gives the events it hears.
    std::vector<engine::AtomEventBase*> (*make)(engine::GameObject&, Events&);
    // Sets every heard field to none.
    void (*unwire)(engine::GameObject&);
    // The forwarding listeners pass a raise of `spawned` on to `forwarded`.
    bool forwardsSpawned;
};

// googletest finds this by argument-dependent lookup and shows the row's name in its output;
// without it the struct would be printed as raw bytes.
void PrintTo(const ListenerCase& c, std::ostream* os) { *os << c.name; }

// To cover another component, add a row. `make` has to return every event it wires and `unwire`
// has to clear the same fields: an event left out of the list is never counted, and a field left
// set makes the last check of the cycle test find a handler again.
const ListenerCase kCases[] = {
    {"Tower",
     [](engine::GameObject& o, Events& e) -> std::vector<engine::AtomEventBase*> {
         auto& tower = o.AddComponent<Tower>();
         tower.onInputDrag = &e.drag;
         tower.dropPieceListener = &e.dropped;
         return {&e.drag, &e.dropped};
     },
     [](engine::GameObject& o) {
         auto* tower = o.GetComponent<Tower>();
         tower->onInputDrag = nullptr;
         tower->dropPieceListener = nullptr;
     },
     false},
    {"PiecePreview",
     [](engine::GameObject& o, Events& e) -> std::vector<engine::AtomEventBase*> {
         auto& preview = o.AddComponent<PiecePreview>();
         // An asset the component uses, not an event, so it is missing from the returned list and
         // `unwire` leaves it set.
         preview.previewMaterial = &e.previewMaterial;
         preview.showPreviewRequest = &e.show;
         preview.onPieceSpawned = &e.spawned;
         preview.onTowerRotate = &e.rotate;
         return {&e.show, &e.spawned, &e.rotate};
     },
     [](engine::GameObject& o) {
         auto* preview = o.GetComponent<PiecePreview>();
         preview->showPreviewRequest = nullptr;
         preview->onPieceSpawned = nullptr;
         preview->onTowerRotate = nullptr;
     },
     false},
    {"PieceDropper",
     [](engine::GameObject& o, Events& e) -> std::vector<engine::AtomEventBase*> {
         o.AddComponent<PieceDropper>().onInputTap = &e.tap;
         return {&e.tap};
     },
     [](engine::GameObject& o) { o.GetComponent<PieceDropper>()->onInputTap = nullptr; }, false},
    {"BrickPieceDataEventListener",
     [](engine::GameObject& o, Events& e) -> std::vector<engine::AtomEventBase*> {
         auto& listener = o.AddComponent<BrickPieceDataEventListener>();
         listener.event = &e.spawned;
         // Captures the fixture's Events by reference; the piece itself is ignored, only the call
         // counts.
         listener.response.AddListener([&e](const Piece&) { ++e.forwarded; });
         return {&e.spawned};
     },
     [](engine::GameObject& o) { o.GetComponent<BrickPieceDataEventListener>()->event = nullptr; },
     true},
    {"BrickPieceDataSimpleListener",
     [](engine::GameObject& o, Events& e) -> std::vector<engine::AtomEventBase*> {
         auto& listener = o.AddComponent<BrickPieceDataSimpleListener>();
         listener.eventReferences = {engine::Ref<BrickPieceDataEvent>(e.spawned)};
         listener.onRaise.AddListener([&e](const Piece&) { ++e.forwarded; });
         return {&e.spawned};
     },
     [](engine::GameObject& o) {
         // This component hears a list of events, so emptying the list takes the place of setting
         // a field to null.
         o.GetComponent<BrickPieceDataSimpleListener>()->eventReferences.clear();
     },
     true},
    {"CameraController",
     [](engine::GameObject& o, Events& e) -> std::vector<engine::AtomEventBase*> {
         o.AddComponent<CameraController>().onPieceSpawned = &e.spawned;
         return {&e.spawned};
     },
     [](engine::GameObject& o) { o.GetComponent<CameraController>()->onPieceSpawned = nullptr; },
     false},
    {"LoseRing",
     [](engine::GameObject& o, Events& e) -> std::vector<engine::AtomEventBase*> {
         auto& ring = o.AddComponent<LoseRing>();
         ring.onTowerChange = &e.towerChange;
         ring.onLevelLoaded = &e.levelLoaded;
         return {&e.towerChange, &e.levelLoaded};
     },
     [](engine::GameObject& o) {
         auto* ring = o.GetComponent<LoseRing>();
         ring->onTowerChange = nullptr;
         ring->onLevelLoaded = nullptr;
     },
     false},
    {"GameplayRulesManager",
     [](engine::GameObject& o, Events& e) -> std::vector<engine::AtomEventBase*> {
         auto& rules = o.AddComponent<GameplayRulesManager>();
         rules.applyRulesListener = &e.applyRules;
         rules.playRuleListener = &e.playRule;
         rules.playAdditionalRuleListener = &e.playAdditionalRule;
         return {&e.applyRules, &e.playRule, &e.playAdditionalRule};
     },
     [](engine::GameObject& o) {
         auto* rules = o.GetComponent<GameplayRulesManager>();
         rules->applyRulesListener = nullptr;
         rules->playRuleListener = nullptr;
         rules->playAdditionalRuleListener = nullptr;
     },
     false},
};

class ListeningComponent : public ::testing::TestWithParam<ListenerCase> {
  protected:
    // Makes the case's component on a new object, wired and awake; `heard`
    // gets the events it listens to.
    engine::GameObject& Make(std::vector<engine::AtomEventBase*>& heard) {
        engine::GameObject& object = engine::GameObject::Create(GetParam().name);
        // Inactive before the component is added, so it doesn't enable with its fields still null;
        // it first subscribes at the SetActive(true) below, when `make` has wired it.
        object.SetActive(false);
        heard = GetParam().make(object, events_);
        object.SetActive(true);
        return object;
    }

    // Declared first, so the events die before the scene: the components'
    // connections then outlive their events.
    testing_support::TestRuntime runtime_;
    // googletest builds a new fixture for each test, so handler counts and `forwarded` never carry
    // over from one case to the next.
    Events events_;
};

// Keeps the order of `events`, so the position of a wrong count tells which event it belongs to: a
// Tower that lost only its drop handler gives {1, 0}.
std::vector<std::size_t> HandlerCounts(const std::vector<engine::AtomEventBase*>& events) {
    std::vector<std::size_t> counts;
    for (const engine::AtomEventBase* event : events) counts.push_back(event->HandlerCount());
    return counts;
}

TEST_P(ListeningComponent, HoldsEachSubscriptionOnceAcrossEnableCycles) {
    const ListenerCase& c = GetParam();
    std::vector<engine::AtomEventBase*> heard;
    engine::GameObject& object = Make(heard);
    // Looked up through the base class, so the test body needs no concrete type. Each case adds a
    // single component, which is the one meant here.
    auto& component = *object.GetComponent<engine::Behaviour>();
    // Sized from `heard`, so this must follow Make. The parentheses matter: for three events (3,
    // 1) gives {1, 1, 1}, while braces would give {3, 1}.
    const std::vector<std::size_t> ones(heard.size(), 1), zeros(heard.size(), 0);
    EXPECT_EQ(HandlerCounts(heard), ones);

    // A handler that a disable leaves behind shows as 1 at the check inside the loop; one that an
    // enable adds twice shows as 2 after it.
    for (int cycle = 0; cycle < 3; ++cycle) {
        component.SetEnabled(false);
        EXPECT_EQ(HandlerCounts(heard), zeros);
        component.SetEnabled(true);
    }
    EXPECT_EQ(HandlerCounts(heard), ones);
    // Other cases hear `spawned` too, such as PiecePreview, but nothing in them counts into
    // `forwarded`.
    if (c.forwardsSpawned) {
        events_.spawned.Raise(Piece(true));
        EXPECT_EQ(events_.forwarded, 1);
    }

    // Rewired while enabled: the disable still leaves the old events.
    c.unwire(object);
    // `heard` still points at the old events although the fields are now empty. A component that
    // disconnected through its current fields would find none and leave its handlers at 1.
    component.SetEnabled(false);
    EXPECT_EQ(HandlerCounts(heard), zeros);
    // Enabling with nothing wired must cope with the empty fields and must not go back to the
    // events heard before.
    component.SetEnabled(true);
    EXPECT_EQ(HandlerCounts(heard), zeros);
}

TEST_P(ListeningComponent, DestroyedComponentLeavesItsEvents) {
    std::vector<engine::AtomEventBase*> heard;
    // Destroyed while still enabled, with no SetEnabled(false) first, so the destruction itself
    // has to take the handlers off.
    engine::Destroy(&Make(heard));
    // The counts are read after a full frame, so a destruction put off to the end of the frame is
    // done by then.
    runtime_.Step();
    EXPECT_EQ(HandlerCounts(heard), std::vector<std::size_t>(heard.size(), 0));
}

// Runs both tests for each of the eight rows, 16 in all.
INSTANTIATE_TEST_SUITE_P(Board, ListeningComponent, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ListenerCase>& info) {
                             // Becomes the last part of the test's name, as in
                             // Board/ListeningComponent.DestroyedComponentLeavesItsEvents/Tower,
                             // so row names must be unique and hold only letters, digits and
                             // underscores.
                             return std::string(info.param.name);
                         });

}  // namespace
