/*
 * Ties a trigger's listening state to its list of mission handlers: adding the first runs OnInit,
 * and removing the last runs OnDeinit. Derived triggers call OnTriggered from their event
 * handlers, and it passes the report to the handlers in the list. The start report bypasses that
 * list and goes straight to the handler being added.
 */
#include "gameflow/missions/KV_MissionAdvanceTrigger.h"

#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/text/CompositeFormat.h"
#include "engine/text/NumberFormat.h"
#include "framework/utility/KV_Utility.h"

namespace Kelvane::Quests {

// Pure in the header to keep the class abstract, but derived destructors still call it, so it
// needs a body.
KV_MissionAdvanceTrigger::~KV_MissionAdvanceTrigger() = default;

std::string KV_MissionAdvanceTrigger::GetDescription(std::span<const std::string> arguments) const {
    std::vector<std::string_view> views(arguments.begin(), arguments.end());
    std::string text;
    if (engine::AppendComposite(text, descrption, views)) return text;
    engine::Log::Warning("KV_MissionAdvanceTrigger \"" + Name() + "\": the description \"" +
                         descrption + "\" cannot be filled with " +
                         std::to_string(arguments.size()) + " arguments; shown as authored");
    return descrption;
}

void KV_MissionAdvanceTrigger::Register(Handler callback, bool reportStart) {
    if (!callback) return;
    // Runs before the handler is added, so a report made inside OnInit finds an empty list.
    if (onTriggered_.Empty() && !initialized_) Init();
    onTriggered_.Add(callback);
    const int32_t start = StartValue();
    const bool completed = StartCompleted();
    // A start value of 3 calls back with (3, false); the base values, 0 and false, report nothing.
    if (reportStart && (start > 0 || completed)) callback(start, completed);
}

void KV_MissionAdvanceTrigger::Unregister(const Handler& callback) {
    onTriggered_.Remove(callback);
    if (onTriggered_.Empty() && initialized_) Deinit();
}

void KV_MissionAdvanceTrigger::Init() {
    if (initialized_) return;
    OnInit();
    initialized_ = true;
}

void KV_MissionAdvanceTrigger::Deinit() {
    if (!initialized_) return;
    OnDeinit();
    initialized_ = false;
}

void KV_MissionAdvanceTrigger::OnTriggered(int32_t v, bool forceCompleted) {
    if (debugMode) {
        std::string message = "Mission Triggered: " + Name() + " with: ";
        engine::AppendNumber(message, v);
        Utility::KV_Utility::Log(message);
    }
    onTriggered_.Invoke(v, forceCompleted);
}

}  // namespace Kelvane::Quests
