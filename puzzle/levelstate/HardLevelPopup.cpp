/*
 * Opens the panel from the current level's hard flag; no level means no popup.
 */
#include "puzzle/levelstate/HardLevelPopup.h"

#include "puzzle/level/LevelData.h"
#include "puzzle/level/LevelDataVariable.h"

void HardLevelPopup::Init() {
    const LevelData* level = levelData ? levelData->Value().Get() : nullptr;
    if (level != nullptr && level->hardLevel) Open();
}
