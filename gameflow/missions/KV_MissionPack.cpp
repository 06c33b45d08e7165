/*
 * Applies registration, callbacks and resets to all missions of a pack, and turns their progress
 * into one text and back. SetSaveString splits the text by position and hands each mission its
 * numbers through SetCompletionState, so loading and clearing are heard by whoever is linked to
 * MissionUpdated. Position in `missions` is all that ties a mission to its saved numbers:
 * reordering the list gives saved progress to other missions.
 */
#include "gameflow/missions/KV_MissionPack.h"

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <optional>

#include "engine/core/Log.h"
#include "engine/text/Culture.h"
#include "engine/text/NumberFormat.h"
#include "engine/text/NumberParse.h"

namespace Kelvane::Quests {

namespace {

// The items of a saved text split at "-", each in its own place: an empty or
// unreadable item stays as no value instead of being dropped.
std::vector<std::optional<int32_t>> SplitItems(std::string_view text) {
    // The text 1--3 gives three items: 1, no value, 3.
    std::vector<std::optional<int32_t>> items;
    if (text.empty()) return items;
    const engine::Culture& culture = engine::CurrentCulture();
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find('-', start);
        const std::string_view item = text.substr(
            start, end == std::string_view::npos ? std::string_view::npos : end - start);
        items.push_back(item.empty()
                            ? std::nullopt
                            : engine::TryParseInt32(item, engine::NumberStyles::Integer, culture));
        // Tested after the push, so the last item counts too, even an empty one after a trailing
        // "-".
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return items;
}

}  // namespace

KV_Mission& KV_MissionPack::operator[](int32_t index) {
    // Callers must keep the index in range themselves, since builds with NDEBUG drop the assert.
    assert(index >= 0 && index < Length());
    return missions[static_cast<std::size_t>(index)];
}

const KV_Mission& KV_MissionPack::operator[](int32_t index) const {
    assert(index >= 0 && index < Length());
    return missions[static_cast<std::size_t>(index)];
}

bool KV_MissionPack::AllMissionClaimed() const {
    return std::all_of(missions.begin(), missions.end(), [](const KV_Mission& mission) {
        // A claimed level counts as done: with 3 levels, level 2 claimed gives 2 + 1 = 3 and
        // matches, while level 2 unclaimed gives 2. A mission without levels matches at level 0
        // unclaimed.
        return mission.ClaimedLevels() == mission.LevelCount();
    });
}

void KV_MissionPack::RegisterAll() {
    for (KV_Mission& mission : missions) mission.Register();
}

void KV_MissionPack::UnregisterAll() {
    // Needs no record of who was registered, because Unregister does nothing on a mission that is
    // not.
    for (KV_Mission& mission : missions) mission.Unregister();
}

void KV_MissionPack::RegisterCumulativesOnly() {
    for (KV_Mission& mission : missions)
        if (mission.isCumulative) mission.Register();
}

void KV_MissionPack::UnregisterCumulativesOnly() {
    for (KV_Mission& mission : missions)
        if (mission.isCumulative) mission.Unregister();
}

void KV_MissionPack::LinkUpdateCallbackToAll(const UpdateCallback& callback) {
    // The callback is stored in each mission, not in the pack, so a mission added to the list
    // later does not have it.
    for (KV_Mission& mission : missions) mission.MissionUpdated.AddListener(callback);
}

void KV_MissionPack::UnlinkUpdateCallbackToAll(const UpdateCallback& callback) {
    for (KV_Mission& mission : missions) mission.MissionUpdated.RemoveListener(callback);
}

void KV_MissionPack::LinkClaimedCallbackToAll(const LevelCallback& callback) {
    for (KV_Mission& mission : missions) mission.MissionClaimed.AddListener(callback);
}

void KV_MissionPack::UnlinkClaimedCallbackToAll(const LevelCallback& callback) {
    for (KV_Mission& mission : missions) mission.MissionClaimed.RemoveListener(callback);
}

void KV_MissionPack::LinkCompletedCallbackToAll(const LevelCallback& callback) {
    for (KV_Mission& mission : missions) mission.MissionCompleted.AddListener(callback);
}

void KV_MissionPack::UnlinkCompletedCallbackToAll(const LevelCallback& callback) {
    for (KV_Mission& mission : missions) mission.MissionCompleted.RemoveListener(callback);
}

void KV_MissionPack::ClearSaves() {
    // Going through SetCompletionState tells the listeners, so a linked sequence marks the reset
    // for saving.
    for (KV_Mission& mission : missions) mission.SetCompletionState(0, 0, false);
}

std::string KV_MissionPack::GetSaveString() const {
    // Written even for an empty pack; it tells the reader that three numbers follow for each
    // mission.
    std::string text = "1";
    text.reserve(1 + missions.size() * 8);
    for (const KV_Mission& mission : missions) {
        // "-" separates the numbers, so none may carry a sign: a level set
        // below 0 from code is written as 0 (progress never is below 0).
        text += '-';
        engine::AppendNumber(text, std::max(mission.level, 0));
        text += '-';
        engine::AppendNumber(text, std::max(mission.completedAmount, 0));
        text += mission.claimed ? "-1" : "-0";
    }
    return text;
}

void KV_MissionPack::SetSaveString(std::string_view text) {
    const std::vector<std::optional<int32_t>> items = SplitItems(text);
    const bool damaged =
        std::any_of(items.begin(), items.end(), [](const auto& item) { return !item; });
    if (damaged)
        engine::Log::Warning("KV_MissionPack \"" + Name() + "\": the saved text \"" +
                             std::string(text) +
                             "\" has numbers that do not read; those are taken as 0");
    // Does no range check: `i` must be below items.size(), which the test of `last` in the loop
    // ensures.
    const auto at = [&items](std::size_t i) { return items[i].value_or(0); };
    // The writer always begins with "1"; a first number that does not read is
    // still a damaged current text, not the older form.
    const bool current = !items.empty() && (!items[0] || *items[0] >= 1);
    const std::size_t stride = current ? 3 : 2;
    for (std::size_t i = 0; i < missions.size(); ++i) {
        // Item 0 is the leading number, so a mission's numbers end at this index. In
        // 1-0-3-0-2-10-1 mission 1 ends at 3 * 1 + 3 = 6 and reads level 2, progress 10, claimed.
        // In the older 0-5-1-7-0 it ends at 2 * 1 + 2 = 4 and reads progress 7, not claimed.
        const std::size_t last = stride * i + stride;
        // A mission whose numbers are cut short is reset whole, not read in part. An empty text
        // resets every mission this way, and items beyond the last mission are ignored.
        if (last >= items.size()) {
            missions[i].SetCompletionState(0, 0, false);
            continue;
        }
        if (current)
            missions[i].SetCompletionState(at(last - 2), at(last - 1), at(last) == 1);
        else
            missions[i].SetCompletionState(0, at(last - 1), at(last) == 1);
    }
}

}  // namespace Kelvane::Quests
