#include "main_program.h"

#include <string>
#include <vector>

void GameMain() {
  MainProgram program;
  program.Run();
}

namespace {

// Every image and sound the game ever loads, so that a file that cannot be
// used stops the program before its window opens instead of in the middle
// of a game.
struct GameFiles {
  std::vector<std::string> images = {
      "graphics/background.png", "graphics/targeter.png", "graphics/help.png",
      "graphics/study.png",      "graphics/startgame.png", "graphics/exit.png",
      "graphics/website.png",    "graphics/gameover.png",  "graphics/yes.png",
      "graphics/no.png",         "graphics/again.png",     "graphics/1up.png",
      "graphics/missile.png",    "graphics/bomb.png",
  };
  std::vector<std::string> sounds = {"sounds/boom.wav", "sounds/wrong.wav"};

  GameFiles() {
    for (int letter = 1; letter <= 27; ++letter) {
      images.push_back("graphics/" + std::to_string(letter) + ".png");
      sounds.push_back("sounds/" + std::to_string(letter) + ".ogg");
    }
  }
};

}  // namespace

void MainProgram::Run() {
  // A game that stops on a broken letter halfway through a lesson is worse
  // than one that refuses to start and says which file is at fault.
  const GameFiles files;
  if (!GameFilesUsable(files.images, files.sounds)) End(1);

  Startup();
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
  boom = LoadSound("sounds/boom.wav", 0);
  bg = LoadImage("graphics/background.png", -1);
  HideMouse();
  cursor = LoadImage("graphics/targeter.png", -1);
  helpimg = LoadImage("graphics/help.png", -1);
  studyimg = LoadImage("graphics/study.png", -1);
  startimg = LoadImage("graphics/startgame.png", -1);
  exitimg = LoadImage("graphics/exit.png", -1);
  websiteimg = LoadImage("graphics/website.png", -1);
  gameover = LoadImage("graphics/gameover.png", -1);
  imgyes = LoadImage("graphics/yes.png", -1);
  imgno = LoadImage("graphics/no.png", -1);
  imgagain = LoadImage("graphics/again.png", -1);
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

