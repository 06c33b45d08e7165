#pragma once

#include <cstdint>
#include <string>

#include "puzzle/board/Tower.h"
#include "puzzle/pieces/PieceDropper.h"
#include "puzzle/points/PointsManager.h"
#include "puzzle/rules/GameplayRulesManager.h"

// The in-memory image of the saved game in progress: one per runtime, made
// when the saved-game loader is first used and kept for the whole run. It
// is the parts' shares side by side (the tower's cells and last piece, the
// dropper's supply and moves, the points, the conditions' remaining counts)
// plus what the loader writes itself. The file holds the same fields; the
// loader fills the image from the file once when it starts, and every save
// fills it from the parts and writes it. Main thread only.
struct SaveData : TowerSaveData, PieceDropperSaveData, PointsSaveData, RulesSaveData {
    // The image belongs to a level in play that may be restored.
    bool valid = false;
    // The name of the level object it was taken on.
    std::string level;
    // Whether the first level's tutorial was past when it was taken; a
    // saved game in the middle of the tutorial is never restored.
    bool tutorialCompleted = false;
    // The continues used on the level so far.
    int32_t continueUsed = 0;
};
