/*
 * Names each asset with how it is loaded, with letters as files numbered 1 to 27. All gathers the
 * sixteen fixed entries and then each letter's picture and sound, 70 in all.
 */
#include "game_files.h"

#include <string>

namespace files {

namespace {

constexpr int kLetters = 27;

GameFile Picture(std::string path) { return {GameFile::Kind::kImage, std::move(path)}; }
GameFile Sound(std::string path) { return {GameFile::Kind::kSound, std::move(path)}; }

}  // namespace

const GameFile kBoom = Sound("sounds/boom.wav");
const GameFile kBackground = Picture("graphics/background.png");
const GameFile kCrosshair = Picture("graphics/targeter.png");
const GameFile kHelpButton = Picture("graphics/help.png");
const GameFile kStudyButton = Picture("graphics/study.png");
const GameFile kStartButton = Picture("graphics/startgame.png");
const GameFile kExitButton = Picture("graphics/exit.png");
const GameFile kWebsiteButton = Picture("graphics/website.png");
const GameFile kGameOver = Picture("graphics/gameover.png");
const GameFile kYes = Picture("graphics/yes.png");
const GameFile kNo = Picture("graphics/no.png");
const GameFile kAgain = Picture("graphics/again.png");

const GameFile kExtraLife = Picture("graphics/1up.png");
const GameFile kMissile = Picture("graphics/missile.png");
const GameFile kWrong = Sound("sounds/wrong.wav");
// Five cells of 31 by 24, starting at cell 0; ShotStep passes these fields straight to
// LoadAnimImage.
const GameFile kExplosionStrip = {GameFile::Kind::kCells, "graphics/bomb.png", 31, 24, 0, 5};

// The number is the file name: letter 7 is graphics/7.png and sounds/7.ogg.
GameFile LetterPicture(int letter) { return Picture("graphics/" + std::to_string(letter) + ".png"); }
GameFile LetterSound(int letter) { return Sound("sounds/" + std::to_string(letter) + ".ogg"); }

std::vector<GameFile> All() {
  std::vector<GameFile> all = {kBoom,  kBackground, kCrosshair, kHelpButton, kStudyButton,
                               kStartButton, kExitButton, kWebsiteButton, kGameOver, kYes,
                               kNo,    kAgain,      kExtraLife, kMissile,    kWrong,
                               kExplosionStrip};
  // This covers the same 1 to 27 that play draws, so every letter file a question can load has
  // been checked at start-up.
  for (int letter = 1; letter <= kLetters; ++letter) {
    all.push_back(LetterPicture(letter));
    all.push_back(LetterSound(letter));
  }
  return all;
}

}  // namespace files
