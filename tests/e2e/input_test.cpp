// Input and waiting as a player meets them: the pointer, buttons and keys
// come from the X server through xdotool, the clock is the real one.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform.h"
#include "window_under_test.h"

namespace {

// xdotool sends real input through the X server, as a mouse and a keyboard do.
void Xdotool(const std::string& arguments) {
  ASSERT_EQ(std::system(("xdotool " + arguments + " >/dev/null").c_str()), 0) << arguments;
}

std::string WindowId() {
  std::string id;
  const std::string command = std::string("xdotool search --name '^") + kWindowTitle + "$'";
  if (FILE* search = popen(command.c_str(), "r")) {
    char line[64] = {};
    if (std::fgets(line, sizeof line, search) != nullptr) id = std::to_string(std::atol(line));
    pclose(search);
  }
  return id;
}

class PlayerInput : public testing::Test {
 protected:
  void SetUp() override {
    OpenWindow();
    timer_ = CreateTimer(20);
    window_ = WindowId();
    ASSERT_FALSE(window_.empty()) << "the window is not found by its title";
    // Left over from an earlier test.
    Settle();
    for (int button = 1; button <= 3; ++button) MouseHit(button);
  }
  // Input sent before a wait has arrived when the wait ends.
  void Settle() {
    for (int tick = 0; tick < 3; ++tick) WaitTimer(timer_);
  }
  void MoveTo(int x, int y) {
    Xdotool("mousemove --window " + window_ + " " + std::to_string(x) + " " + std::to_string(y));
  }
  TTimer timer_;
  std::string window_;
};

TEST_F(PlayerInput, PointerIsInWindowPixels) {
  const int places[][2] = {{37, 41}, {0, 0}, {599, 599}, {300, 1}};
  for (const auto& place : places) {
    MoveTo(place[0], place[1]);
    Settle();
    EXPECT_EQ(MouseX(), place[0]);
    EXPECT_EQ(MouseY(), place[1]);
  }
}

TEST_F(PlayerInput, PressesCountUntilAskedThenStartAgain) {
  MoveTo(100, 100);
  Xdotool("click --repeat 3 --delay 20 1");
  Settle();
  EXPECT_EQ(MouseHit(1), 3);
  EXPECT_EQ(MouseHit(1), 0);
  Xdotool("click 1");
  Settle();
  EXPECT_EQ(MouseHit(1), 1);
}

// The game reads the pointer after the press count; by then the player, or
// a slow pass, may have moved it on.
TEST_F(PlayerInput, PointerReadsWhereTheReadPressWasMadeUntilTheNextWait) {
  MoveTo(100, 120);
  Xdotool("click 1");
  MoveTo(400, 300);
  Settle();
  EXPECT_EQ(MouseX(), 400) << "before the press is read, the pointer is where it is";
  EXPECT_EQ(MouseHit(1), 1);
  EXPECT_EQ(MouseX(), 100);
  EXPECT_EQ(MouseY(), 120);
  WaitTimer(timer_);
  EXPECT_EQ(MouseX(), 400);
  EXPECT_EQ(MouseY(), 300);
}

TEST_F(PlayerInput, HeldButtonIsOnePress) {
  MoveTo(100, 100);
  Xdotool("mousedown 1");
  Settle();
  EXPECT_EQ(MouseHit(1), 1);
  Settle();
  EXPECT_EQ(MouseHit(1), 0);
  Xdotool("mouseup 1");
  Settle();
  EXPECT_EQ(MouseHit(1), 0);
}

TEST_F(PlayerInput, ButtonsCountApart) {
  MoveTo(100, 100);
  // X numbers the middle button 2 and the right one 3; the game numbers
  // the right one 2 and the middle one 3.
  Xdotool("click 3");
  Xdotool("click 3");
  Xdotool("click 2");
  Settle();
  EXPECT_EQ(MouseHit(1), 0);
  EXPECT_EQ(MouseHit(2), 2);
  EXPECT_EQ(MouseHit(3), 1);
  EXPECT_EQ(MouseHit(4), 0);
}

TEST_F(PlayerInput, KeyDownIsTheKeysState) {
  MoveTo(100, 100);
  Xdotool("keydown z");
  Settle();
  EXPECT_EQ(KeyDown(90), 1);
  Settle();
  EXPECT_EQ(KeyDown(90), 1) << "a held key stays down";
  EXPECT_EQ(KeyDown('A'), 0);
  EXPECT_EQ(KeyDown('z'), 0) << "key codes are the upper-case letters'";
  Xdotool("keyup z");
  Xdotool("keydown 5");
  Settle();
  EXPECT_EQ(KeyDown(90), 0);
  EXPECT_EQ(KeyDown('5'), 1);
  Xdotool("keyup 5");
  Settle();
  EXPECT_EQ(KeyDown('5'), 0);
}

TEST(Waiting, TimerKeepsItsScheduleAndFlipsKeepTheirPace) {
  OpenWindow();
  const Uint64 started = SDL_GetTicks64();
  const TTimer timer = CreateTimer(20);
  for (int tick = 0; tick < 10; ++tick) WaitTimer(timer);
  const Uint64 waited = SDL_GetTicks64() - started;
  EXPECT_GE(waited, 500u) << "ten ticks of 50 ms";
  EXPECT_LT(waited, 1000u);
  // The first flip is late, so it shows at once and the pace counts from
  // its call: 30 more flips at 60 Hz take 500 ms from there.
  const Uint64 flipping = SDL_GetTicks64();
  for (int flip = 0; flip <= 30; ++flip) Flip(-1);
  EXPECT_GE(SDL_GetTicks64() - flipping, 500u);
  EXPECT_LT(SDL_GetTicks64() - flipping, 1000u);
}

}  // namespace
