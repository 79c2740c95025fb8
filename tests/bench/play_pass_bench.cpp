// The cost of one play pass and the run's memory must stay flat however many
// shots have been fired and questions posed.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "fixture_files.h"
#include "headless.h"
#include "main_program.h"

namespace {

// A game in play, with letters far down so that shots hit nothing and the
// pass does its full work without ending the game.
struct GameInPlay {
  GameInPlay() {
    headless::Reset();
    folder = MakeGameFolder();
    std::filesystem::current_path(folder);
    game.Startup();
    game.Prepare();
  }
  ~GameInPlay() { std::filesystem::remove_all(folder); }

  void Pass(bool shoot) {
    for (const auto& letter : fallingList) letter->y = 400;
    if (shoot) {
      headless::MoveMouse(100, 100);
      headless::PressMouse(1);
    }
    game.PlayPass();
  }

  std::filesystem::path folder;
  MainProgram game;
};

long ResidentKilobytes() {
  long pages = 0;
  long resident = 0;
  if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(statm);
  }
  return resident * sysconf(_SC_PAGESIZE) / 1024;
}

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
