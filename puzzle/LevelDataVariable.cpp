#include "puzzle/LevelDataVariable.h"

#include "puzzle/LevelData.h"
