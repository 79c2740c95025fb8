// Quorvane's main program: its variables, the two record types whose
// constructors register every new object in a global list, and the steps of
// start-up, the start menu, the preparation of play and the play pass.
#pragma once

#include <memory>
#include <string>

#include "platform.h"

// One falling letter. Made only by the preparation, four per run.
struct stuff {
  TImage img;      // the letter's picture, drawn with its top-left at (x, y)
  int x = 0;       // 200, 300, 400 or 500 by slot
  int y = 0;
  int counter = 0;  // the slot, 1 to 4 from left to right
  int number = 0;   // the letter drawn for the slot in the first question

  static stuff* New();  // a new letter, appended to fallingList
};

// One shot: the explosion strip at the pointer, live while x is above 0.
struct explosion {
  TImage img;  // the five-frame strip; frame 0 is the shape every hit test uses
  int x = 0;
  int y = 0;
  int frame = 0;

  static explosion* New();  // a new shot, appended to EntityList
};

extern int realanswer;   // the slot, 1 to 4, that holds the asked letter
extern int realanswer2;  // the asked letter, 1 to 27
extern TSound dasoundfile;  // the asked letter's sound
extern TList<std::unique_ptr<stuff>> fallingList;     // the four letters in slot order
extern TList<std::unique_ptr<explosion>> EntityList;  // the live shots in order of firing

// Poses the question in realanswer/realanswer2: new heights for all four
// letters, the asked letter in its slot and three other different letters
// in the others, and the asked letter's sound.
void Newquestion();

struct MainProgram {
  // Loaded or made by start-up, kept for the whole run.
  TSound boom;
  TImage bg, cursor, helpimg, studyimg, startimg, exitimg, websiteimg;
  TImage gameover, imgyes, imgno, imgagain;
  TTimer timer;

  // Game state.
  int menuclose = 0;
  int decender = 0;  // the letters' fall in pixels per pass
  int score = 0;
  int strikes = 0;
  int highscore = 0;
  int timetowrite = 0;
  TStream file_highscore;
  TSound wrong;
  TImage oneup;  // the extra life
  TImage bomb;   // the enemy missile
  int bombtime = 0, bombx = 0, bomby = 0;
  int oneuptime = 0, oneupx = 0, oneupy = 0;
  int result = 0;

  // Working variables of the loops over the lists.
  stuff* letters = nullptr;
  explosion* missle = nullptr;

  // The run, from start to end.
  void Run();

  void Startup();
  void StartMenu();  // comes back only through the start button
  void MenuPass();
  void Prepare();
  void ReadHighScore();
  void PlayLoop();
  void PlayPass();
  void EndOfRun();  // saves a record set in the run, on every way the run ends after play began

  // The steps of a play pass, in their order.
  void CountdownStep();
  void HighScoreKeyStep();
  void ShotStep();
  void LetterStep();
  void ExplosionWalk();
  void ShotOnMissileAndExtraLife();  // in each shot's turn of the walk
  void MissileBottomStep();
  void DrawMissileAndExtraLife();
  void DrawCrosshair();
  bool CrosshairOn(const TImage& button, int x, int y);
  void DrawHud();
  void GameOverCheck();
  void RecordStep();

  void CorrectHit();
  void WrongHit();
};
