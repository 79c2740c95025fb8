// Every file the game loads, each named once with how it is loaded. Start-up
// hands the whole table to the platform's check, and every load in the game
// takes its file from here, so the check judges exactly what play loads: an
// image as the game cuts it, a sound as it plays it.
#pragma once

#include <vector>

#include "platform.h"

namespace files {

// Start-up's: the menu, the game-over screen, the shots' sound.
extern const GameFile kBoom;
extern const GameFile kBackground;
extern const GameFile kCrosshair;
extern const GameFile kHelpButton;
extern const GameFile kStudyButton;
extern const GameFile kStartButton;
extern const GameFile kExitButton;
extern const GameFile kWebsiteButton;
extern const GameFile kGameOver;
extern const GameFile kYes;
extern const GameFile kNo;
extern const GameFile kAgain;

// Play's.
extern const GameFile kExtraLife;
extern const GameFile kMissile;
extern const GameFile kWrong;
extern const GameFile kExplosionStrip;  // five cells of 31x24, loaded by every shot

// A letter's picture and sound, for letters 1 to 27, the numbers Rnd(1, 28) draws.
GameFile LetterPicture(int letter);
GameFile LetterSound(int letter);

// All of the above, in the order start-up first needs them.
std::vector<GameFile> All();

}  // namespace files
