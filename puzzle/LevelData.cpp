#include "puzzle/LevelData.h"
