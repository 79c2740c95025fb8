// A long random game on the headless backend, checking after every pass what
// the rules promise, and that resident memory stays flat:
// - after every new question the four letters are four different ones;
// - the HUD never shows a strike count of 3 or more;
// - after the record step the record is at least the score;
// - highscore.dat keeps every byte after its first two, and its length;
// - a run ended by a close request or on the game-over screen leaves its
//   record in the file.
// The player moves the pointer, clicks, holds Z now and then, takes another
// game or leaves on the game-over screen, and closes the window now and then.
//
//   quorvane_soak [PASSES]     (default 1000000)
//
// Prints its figures; exits 1 at the first broken promise, naming it.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "fixture_files.h"
#include "headless.h"
#include "image.h"
#include "main_program.h"
#include "resident_memory.h"

namespace {

// AddressSanitizer holds freed memory back for a while to catch its reuse,
// so under it resident memory grows whatever the game does.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kMemoryMeasured = false;
#elif defined(__has_feature)
constexpr bool kMemoryMeasured = !__has_feature(address_sanitizer);
#else
constexpr bool kMemoryMeasured = true;
#endif

const std::vector<uint8_t> kTail = {'k', 'e', 'p', 't', 0, 1, 2, 0xFF};

std::vector<uint8_t> RecordFile() {
  std::ifstream in("highscore.dat", std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

[[noreturn]] void Broken(long pass, const std::string& promise) {
  std::fprintf(stderr, "soak: pass %ld: %s\n", pass, promise.c_str());
  std::exit(1);
}

class Soak {
 public:
  explicit Soak(unsigned seed) : random_(seed) {}

  void Run(long passes) {
    const auto started = std::chrono::steady_clock::now();
    std::vector<long> resident;
    NewRun();
    for (pass_ = 1; pass_ <= passes; ++pass_) {
      try {
        Pass();
      } catch (const headless::ProgramEnded&) {
        ++runs_;
        CheckRecordFile();
        CheckRecordSaved();
        NewRun();
      }
      if (pass_ % (passes / 10 > 0 ? passes / 10 : 1) == 0) resident.push_back(ResidentKilobytes());
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("%ld passes in %.1f s (%.1f us a pass): %ld runs, %ld game-over screens, %ld questions, "
                "%ld records raised, %ld passes with Z held\n",
                passes, seconds, seconds * 1e6 / static_cast<double>(passes), runs_, gameOvers_,
                questions_, records_, zPasses_);
    std::printf("resident memory at each tenth, kB:");
    for (long kb : resident) std::printf(" %ld", kb);
    std::printf("\n");
    // The first tenth warms up what a run holds for good (every file loaded).
    const long growth = resident.back() - resident.front();
    std::printf("growth from the first tenth to the end: %ld kB\n", growth);
    if (kMemoryMeasured && growth > 4096) {
      Broken(passes, "resident memory grew by " + std::to_string(growth) + " kB");
    }
  }

 private:
  void NewRun() {
    headless::Reset();
    std::ofstream("highscore.dat", std::ios::binary | std::ios::trunc)
        .write("\0\0", 2)
        .write(reinterpret_cast<const char*>(kTail.data()), static_cast<std::streamsize>(kTail.size()));
    game_ = MainProgram();
    headless::OnWait([this] { OnWait(); });
    game_.Startup();
    game_.Prepare();
    shown_ = Letters();
  }

  std::vector<std::string> Letters() const {
    std::vector<std::string> names;
    for (const auto& letter : fallingList) names.push_back(letter->img ? letter->img->name : "");
    return names;
  }

  int Chance(int percent) { return static_cast<int>(random_() % 100) < percent; }
  int Between(int low, int high) {
    return low + static_cast<int>(random_() % static_cast<unsigned>(high - low + 1));
  }

  // The player's hand between two passes, and on the game-over screen.
  void Play(bool gameOver) {
    if (gameOver) {
      // Mostly another game, now and then the way out.
      const bool yes = Chance(90);
      headless::MoveMouse(yes ? Between(110, 280) : Between(310, 390), Between(405, 445));
      if (Chance(30)) headless::PressMouse(1);
      return;
    }
    if (Chance(50)) headless::MoveMouse(Between(-20, 620), Between(-20, 620));
    if (Chance(20)) headless::PressMouse(1, Between(1, 3));
    if (Chance(1)) zHeld_ = !zHeld_;
    headless::SetKey(90, zHeld_);
    if (random_() % 20000 == 0) headless::RequestClose();
  }

  void OnWait() {
    bool gameOver = false;
    for (const headless::DrawCall& call : headless::Drawn()) {
      if (call.kind == headless::DrawCall::kImage && call.what == "graphics/gameover.png") gameOver = true;
      if (call.kind == headless::DrawCall::kText && call.what.rfind("Strikes: ", 0) == 0 &&
          std::stoi(call.what.substr(9)) > 2) {
        Broken(pass_, "the HUD shows " + call.what);
      }
    }
    if (gameOver && !inGameOver_) ++gameOvers_;
    inGameOver_ = gameOver;
    if (gameOver) Play(true);
  }

  void Pass() {
    Play(false);
    if (zHeld_) ++zPasses_;
    // The play loop's own test, then the end of the run it leads to.
    if (AppTerminate()) {
      game_.EndOfRun();
      ++runs_;
      CheckRecordFile();
      CheckRecordSaved();
      NewRun();
      return;
    }
    const int before = game_.highscore;
    game_.PlayPass();
    if (game_.highscore > before) ++records_;
    if (game_.highscore < game_.score) Broken(pass_, "the record is below the score");
    const std::vector<std::string> letters = Letters();
    if (letters != shown_) {
      ++questions_;
      if (std::set<std::string>(letters.begin(), letters.end()).size() != 4) {
        Broken(pass_, "a new question shows a letter twice");
      }
      shown_ = letters;
    }
    CheckRecordFile();
  }

  // However the run ended, a record set in it is in the file.
  void CheckRecordSaved() {
    if (game_.timetowrite != 1) return;
    const std::vector<uint8_t> file = RecordFile();
    if ((file[0] | file[1] << 8) != std::min(game_.highscore, 65535)) {
      Broken(pass_, "the record of an ended run is not in highscore.dat");
    }
  }

  void CheckRecordFile() {
    const std::vector<uint8_t> file = RecordFile();
    if (file.size() != 2 + kTail.size() || !std::equal(kTail.begin(), kTail.end(), file.begin() + 2)) {
      Broken(pass_, "highscore.dat changed beyond its first two bytes");
    }
  }

  std::mt19937 random_;
  MainProgram game_;
  std::vector<std::string> shown_;
  bool zHeld_ = false;
  bool inGameOver_ = false;
  long pass_ = 0;
  long runs_ = 0, gameOvers_ = 0, questions_ = 0, records_ = 0, zPasses_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  const long passes = argc > 1 ? std::atol(argv[1]) : 1000000;
  const std::filesystem::path folder = MakeGameFolder();
  std::filesystem::current_path(folder);
  Soak(20240611).Run(passes);
  std::filesystem::current_path(folder.parent_path());
  std::filesystem::remove_all(folder);
  return 0;
}
