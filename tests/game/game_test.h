// Runs the game on the headless backend in a folder of made-up files whose
// shapes are known to the pixel (see fixture_files.h).
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <set>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "fixture_files.h"
#include "headless.h"
#include "image.h"
#include "main_program.h"
#include "open_watch.h"
#include "temp_folder.h"
#include "sound.h"

namespace headless {
// Readable draw lists when a comparison fails.
inline void PrintTo(const DrawCall& call, std::ostream* out) {
  *out << (call.kind == DrawCall::kText ? "text \"" : "image ") << call.what
       << (call.kind == DrawCall::kText ? "\"" : "") << " at (" << call.x << ", " << call.y << ")";
  if (call.kind == DrawCall::kImage) *out << " frame " << call.frame;
}
}  // namespace headless

class GameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    headless::Reset();
    folder_ = MakeGameFolder();
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(folder_);
  }
  void TearDown() override {
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(folder_);
  }

  // Start-up, then the preparation with these draws in its order: the
  // missile's x, the asked slot, then each slot's letter and height.
  void StartPlay(std::deque<double> draws) {
    game.Startup();
    headless::ScriptRnd(std::move(draws));
    game.Prepare();
    headless::ClearLogs();
  }

  // Puts the four letters at these heights, with the images of these letters.
  void PlaceLetters(std::vector<int> heights, std::vector<int> shown = {1, 2, 3, 4}) {
    for (int slot = 1; slot <= 4; ++slot) {
      Slot(slot).y = heights[slot - 1];
      Slot(slot).img = LoadImage(LetterFile(shown[slot - 1]), -1);
    }
  }

  void AskLetter(int slot, int letter) {
    realanswer = slot;
    realanswer2 = letter;
    dasoundfile = LoadSound(SoundFile(letter), 0);
  }

  // Fires at the pointer in the next pass.
  void Shoot(int pointerX, int pointerY, int presses = 1) {
    headless::MoveMouse(pointerX, pointerY);
    headless::PressMouse(1, presses);
  }

  static void WriteRecordFile(const std::vector<unsigned char>& bytes) {
    std::ofstream("highscore.dat", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  static std::vector<unsigned char> RecordFile() {
    std::ifstream in("highscore.dat", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  static stuff& Slot(int slot) { return **std::next(fallingList.begin(), slot - 1); }
  static std::string LetterFile(int letter) { return "graphics/" + std::to_string(letter) + ".png"; }
  static std::string SoundFile(int letter) { return "sounds/" + std::to_string(letter) + ".ogg"; }
  static std::string Shown(int slot) { return Slot(slot).img->name; }
  std::string Folder() const { return std::filesystem::canonical(folder_).string(); }

  static headless::DrawCall Picture(const std::string& file, int x, int y, int frame = 0) {
    return {headless::DrawCall::kImage, file, x, y, frame};
  }
  static headless::DrawCall Text(const std::string& text, int x, int y) {
    return {headless::DrawCall::kText, text, x, y, 0};
  }

  MainProgram game;

 private:
  std::filesystem::path folder_;
  std::filesystem::path previous_;
};
