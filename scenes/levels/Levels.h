#pragma once

#include "scenes/levels/LevelData.h"

namespace cc {

// The fifteen levels, one data file each (Level01.cpp ... Level15.cpp).
LevelData level01();
LevelData level02();
LevelData level03();
LevelData level04();
LevelData level05();
LevelData level06();
LevelData level07();
LevelData level08();
LevelData level09();
LevelData level10();
LevelData level11();
LevelData level12();
LevelData level13();
LevelData level14();
LevelData level15();

}  // namespace cc
