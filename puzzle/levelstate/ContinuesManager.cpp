/*
 * Keeps the count of used continues: a level load resets it from the saved game, each continue
 * event raises it, and Save writes it back.
 */
#include "puzzle/levelstate/ContinuesManager.h"

#include <algorithm>
#include <limits>

#include "puzzle/save/GameLoader.h"
#include "puzzle/save/SaveData.h"

void ContinuesManager::OnEnable() {
    listening_ += engine::ConnectIfPresent<&ContinuesManager::OnLevelLoaded>(onLevelLoaded, this);
    listening_ += engine::ConnectIfPresent<&ContinuesManager::OnContinue>(onContinue, this);
}

void ContinuesManager::OnDisable() { listening_.Clear(); }

void ContinuesManager::OnLevelLoaded() {
    const SaveData* saved = GameLoader::ValidData();
    used_ = saved != nullptr ? saved->continueUsed : 0;
}

void ContinuesManager::OnContinue() {
    // Stops at the largest value, as signed overflow is undefined.
    if (used_ < std::numeric_limits<int32_t>::max()) ++used_;
}

void ContinuesManager::Save(SaveData& data) const { data.continueUsed = used_; }

int32_t ContinuesManager::Remaining() const {
    // In 64 bits: a stored count and an authored maximum may be anything.
    const int64_t left = static_cast<int64_t>(Max()) - used_;
    // With a maximum of 3 and 5 used, left is -2 and the result is 0.
    return static_cast<int32_t>(std::clamp<int64_t>(left, 0, std::numeric_limits<int32_t>::max()));
}
