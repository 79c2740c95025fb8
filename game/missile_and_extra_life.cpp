#include "main_program.h"

namespace {

// The fall factors are single-precision constants, and the game's pace hangs
// on that: the extra life's 0.8 is a hair above 0.8, so at speed 5 it falls 5
// pixels a pass above the window where an exact 0.8 would give 4. Only the
// sum is truncated, so above the window a fall rounds up and inside it down.
constexpr double kMissileFall = 1.5f;
constexpr double kExtraLifeFall = 0.8f;

int Fall(int y, int decender, double factor) { return static_cast<int>(y + decender * factor); }

// Far above the window: where a hit object waits, and where a missile that
// got through starts its next fall.
constexpr int kWaitingHeight = -300;

}  // namespace

void MainProgram::CountdownStep() {
  // Holding the score at 5 keeps both objects armed afresh, so neither comes
  // until the pass after the player has moved on.
  if (score == 5) {
    bombtime = static_cast<int>(Rnd(20, 40));
    oneuptime = static_cast<int>(Rnd(300, 500));
  }
  if (bombtime > 0) bombtime -= 1;
  if (bombtime == 0) {
    bombx = static_cast<int>(Rnd(100, 500));
    bombtime = -1;
  }
  if (bombtime == -1) bomby = Fall(bomby, decender, kMissileFall);

  if (oneuptime > 0) oneuptime -= 1;
  // An extra life is no use to a player without a strike to win back, so a
  // due one waits for the first strike.
  if (oneuptime == 0 && strikes > 0) {
    oneupx = static_cast<int>(Rnd(100, 500));
    oneuptime = -1;
  }
  if (oneuptime == -1) oneupy = Fall(oneupy, decender, kExtraLifeFall);
}

void MainProgram::ShotOnMissileAndExtraLife() {
  if (ImagesCollide(missle->img, missle->x, missle->y, 0, bomb, bombx, bomby, 0)) {
    bomby = kWaitingHeight;
    PlaySound(boom);
    bombtime = static_cast<int>(Rnd(20, 40));
  }
  if (ImagesCollide(missle->img, missle->x, missle->y, 0, oneup, oneupx, oneupy, 0)) {
    oneupy = kWaitingHeight;
    PlaySound(boom);
    oneuptime = static_cast<int>(Rnd(500, 1000));
    // Taken back even with no strike to take: the player banks a life.
    strikes -= 1;
  }
}

void MainProgram::MissileBottomStep() {
  // A missile that got through comes straight back down the same column.
  if (bomby > 600) {
    bomby = kWaitingHeight;
    PlaySound(boom);
    strikes += 1;
  }
  // A missed extra life comes again later, at no cost, rather than being lost
  // below the window for the rest of the run.
  if (oneupy > 600) {
    oneupy = kWaitingHeight;
    oneuptime = static_cast<int>(Rnd(500, 1000));
  }
}

void MainProgram::DrawMissileAndExtraLife() {
  DrawImage(bomb, bombx, bomby, 0);
  DrawImage(oneup, oneupx, oneupy, 0);
}
