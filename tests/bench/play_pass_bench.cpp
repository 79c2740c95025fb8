// The cost of one play pass and the run's memory must stay flat however many
// shots have been fired and questions posed.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "fixture_files.h"
#include "headless.h"
#include "main_program.h"
#include "resident_memory.h"

namespace {

// The game after start-up, on the start menu.
struct GameOnMenu {
  GameOnMenu() {
    headless::Reset();
    folder = MakeGameFolder();
    std::filesystem::current_path(folder);
    game.Startup();
  }
  ~GameOnMenu() { std::filesystem::remove_all(folder); }

  std::filesystem::path folder;
  MainProgram game;
};

// A game in play, the letters falling 3 pixels a pass between 100 and 400,
// where shots at the top left hit nothing: the pass does its full work, and
// the picture changes as in play, without ending the game.
struct GameInPlay : GameOnMenu {
  GameInPlay() { game.Prepare(); }

  void Pass(bool shoot) {
    fall = (fall + 3) % 300;
    for (const auto& letter : fallingList) letter->y = 100 + fall;
    if (shoot) {
      headless::MoveMouse(100, 100);
      headless::PressMouse(1);
    }
    game.PlayPass();
  }

  int fall = 0;
};

// A menu pass where nothing moves: drawn whole, shown as it was.
void BM_MenuPass(benchmark::State& state) {
  GameOnMenu menu;
  headless::MoveMouse(300, 540);
  for (auto _ : state) menu.game.MenuPass();
}
BENCHMARK(BM_MenuPass)->Unit(benchmark::kMicrosecond);

void BM_PlayPassAfterShots(benchmark::State& state) {
  GameInPlay play;
  for (int64_t shot = 0; shot < state.range(0); ++shot) play.Pass(true);
  for (auto _ : state) play.Pass(true);
}
BENCHMARK(BM_PlayPassAfterShots)->Arg(0)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Resident memory after many questions and shots against after a few.
void BM_MemoryAfterQuestionsAndShots(benchmark::State& state) {
  for (auto _ : state) {
    GameInPlay play;
    const auto playFor = [&](int questions, int shots) {
      for (int question = 0; question < questions; ++question) Newquestion();
      for (int shot = 0; shot < shots; ++shot) play.Pass(true);
    };
    playFor(10, 10);
    const long early = ResidentKilobytes();
    playFor(1000, 10000);
    state.counters["rss_growth_kB"] = static_cast<double>(ResidentKilobytes() - early);
    state.counters["rss_kB"] = static_cast<double>(ResidentKilobytes());
  }
}
BENCHMARK(BM_MemoryAfterQuestionsAndShots)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
