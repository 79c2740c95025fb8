#include <algorithm>

#include "main_program.h"

namespace {

// The record file is expected beside the program; should it be gone, the
// first write makes it again rather than losing the record. The file holds
// 16 bits: a higher score is kept as the highest it can hold, since its low
// bits would read back as a small record, even 0, in the next run.
void WriteScore(TStream& file, int value) {
  file = OpenFile("highscore.dat", 1, 1);
  if (!file) file = NewFile("highscore.dat");
  WriteShort(file, std::min(value, 65535));
  CloseFile(file);
}

}  // namespace

// A missing or short file reads as a record of 0.
void MainProgram::ReadHighScore() {
  file_highscore = ReadFile("highscore.dat");
  highscore = ReadShort(file_highscore);
  CloseFile(file_highscore);
}

void MainProgram::HighScoreKeyStep() {
  if (KeyDown(90) != 0) WriteScore(file_highscore, score);
}

void MainProgram::RecordStep() {
  if (score > highscore) {
    timetowrite = 1;
    highscore = score;
  }
}

void MainProgram::EndOfRun() {
  if (timetowrite == 1) WriteScore(file_highscore, highscore);
}
