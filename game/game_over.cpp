#include "main_program.h"

void MainProgram::GameOverCheck() {}
