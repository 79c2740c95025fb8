#include "main_program.h"

void MainProgram::HighScoreKeyStep() {}
void MainProgram::RecordStep() {}
void MainProgram::EndOfRun() {}
