#include "puzzle/level/LevelDataVariable.h"

#include "puzzle/level/LevelData.h"
