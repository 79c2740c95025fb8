#include "main_program.h"

namespace {

// The record file is expected beside the program; should it be gone, the
// first write makes it again rather than losing the record.
TStream OpenForWriting() {
  TStream stream = OpenFile("highscore.dat", 1, 1);
  if (!stream) stream = NewFile("highscore.dat");
  return stream;
}

}  // namespace

// A missing or short file reads as a record of 0.
void MainProgram::ReadHighScore() {
  file_highscore = ReadFile("highscore.dat");
  highscore = ReadShort(file_highscore);
  CloseFile(file_highscore);
}

void MainProgram::HighScoreKeyStep() {
  if (KeyDown(90) == 0) return;
  file_highscore = OpenForWriting();
  WriteShort(file_highscore, score);
  CloseFile(file_highscore);
}

void MainProgram::RecordStep() {
  if (score > highscore) {
    timetowrite = 1;
    highscore = score;
  }
}

void MainProgram::EndOfRun() {
  if (timetowrite != 1) return;
  file_highscore = OpenForWriting();
  WriteShort(file_highscore, highscore);
  CloseFile(file_highscore);
}
