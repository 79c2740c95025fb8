#include "main_program.h"

#include <string>

#include "game_files.h"

void GameMain() {
  MainProgram program;
  program.Run();
}

void MainProgram::Run() {
  // A game that stops on a broken letter halfway through a lesson is worse
  // than one that refuses to start and says which file is at fault: the
  // files' headers are judged before the window opens, their data while
  // start-up loads, and the menu waits for the verdict.
  if (!GameFilesUsable(files::All())) End(1);
  Startup();
  if (!GameFilesLoaded()) End(1);
  StartMenu();
  Prepare();
  PlayLoop();
  EndOfRun();
}

void MainProgram::Startup() {
#ifndef _WIN32
  EnableOpenALAudio();
  SetAudioDriver("OpenAL Default");
#endif
  AppTitle("Quorvane");
  Graphics(600, 600, 0, 60, 0);
  boom = LoadSound(files::kBoom.path, 0);
  bg = LoadImage(files::kBackground.path, -1);
  HideMouse();
  cursor = LoadImage(files::kCrosshair.path, -1);
  helpimg = LoadImage(files::kHelpButton.path, -1);
  studyimg = LoadImage(files::kStudyButton.path, -1);
  startimg = LoadImage(files::kStartButton.path, -1);
  exitimg = LoadImage(files::kExitButton.path, -1);
  websiteimg = LoadImage(files::kWebsiteButton.path, -1);
  gameover = LoadImage(files::kGameOver.path, -1);
  imgyes = LoadImage(files::kYes.path, -1);
  imgno = LoadImage(files::kNo.path, -1);
  imgagain = LoadImage(files::kAgain.path, -1);
  menuclose = 0;
  timer = CreateTimer(20);
}

void MainProgram::PlayLoop() {
  while (!AppTerminate()) PlayPass();
}

void MainProgram::PlayPass() {
  Cls();
  DrawImage(bg, 0, 0, 0);
  CountdownStep();
  HighScoreKeyStep();
  ShotStep();
  LetterStep();
  MissileBottomStep();
  DrawMissileAndExtraLife();
  DrawCrosshair();
  DrawHud();
  GameOverCheck();
  RecordStep();
  WaitTimer(timer);
  Flip(-1);
}

void MainProgram::DrawCrosshair() { DrawImage(cursor, MouseX() - 29, MouseY() - 30, 0); }

// A button is pressed where the crosshair's own pixels lie on the button's,
// not where the pointer's point is.
bool MainProgram::CrosshairOn(const TImage& button, int x, int y) {
  return ImagesCollide(cursor, MouseX() - 29, MouseY() - 30, 0, button, x, y, 0);
}

void MainProgram::DrawHud() {
  DrawText("Score: " + std::to_string(score), 300, 0);
  DrawText("HighScore: " + std::to_string(highscore), 400, 0);
  DrawText("Strikes: " + std::to_string(strikes), 200, 0);
}

