#include "puzzle/level/LevelData.h"
