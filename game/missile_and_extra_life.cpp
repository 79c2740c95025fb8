#include "main_program.h"

// The enemy missile and the extra life come with their own work; until then
// their steps leave the pass as it is.
void MainProgram::CountdownStep() {}
void MainProgram::ShotOnMissileAndExtraLife() {}
void MainProgram::MissileBottomStep() {}
void MainProgram::DrawMissileAndExtraLife() {}
