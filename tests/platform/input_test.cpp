// Polled input, the window's settings and the program's end, as the game
// queries them inside its passes.
#include <gtest/gtest.h>

#include <vector>

#include "headless.h"
#include "platform.h"

namespace {

// Button numbers as MouseHit takes them; kKeyZ is the key code that KeyDown is asked about.
constexpr int kLeft = 1;
constexpr int kRight = 2;
constexpr int kMiddle = 3;
constexpr int kKeyZ = 90;

class InputTest : public testing::Test {
 protected:
  // Reset clears the presses, key states, close requests, mouse position and window left by the
  // previous test, as ResetForgetsInputAndTheWindow checks.
  void SetUp() override { headless::Reset(); }
};

TEST_F(InputTest, MouseHitCountsPressesPerButtonAndResetsOnQuery) {
  headless::PressMouse(kLeft);
  // The second argument adds that many presses, so the left button totals 1 + 2 = 3 before its
  // first query.
  headless::PressMouse(kLeft, 2);
  headless::PressMouse(kRight);

  EXPECT_EQ(MouseHit(kLeft), 3);
  // A query returns the count and zeroes it, so asking again at once gives 0.
  EXPECT_EQ(MouseHit(kLeft), 0);
  EXPECT_EQ(MouseHit(kRight), 1) << "asking for one button leaves the others' presses";
  EXPECT_EQ(MouseHit(kRight), 0);
  EXPECT_EQ(MouseHit(kMiddle), 0);

  // A press after the query is counted from zero again.
  headless::PressMouse(kLeft);
  EXPECT_EQ(MouseHit(kLeft), 1);
}

TEST_F(InputTest, MousePositionIsWhereThePlayerMovedIt) {
  EXPECT_EQ(MouseX(), 0);
  EXPECT_EQ(MouseY(), 0);
  headless::MoveMouse(29, 30);
  EXPECT_EQ(MouseX(), 29);
  EXPECT_EQ(MouseY(), 30);
  // Positions are not clamped to the 600 by 600 window: negative and large values come back as
  // given.
  headless::MoveMouse(-5, 700);
  EXPECT_EQ(MouseX(), -5);
  EXPECT_EQ(MouseY(), 700);
}

TEST_F(InputTest, KeyDownIsTheKeysStateNotItsPresses) {
  EXPECT_EQ(KeyDown(kKeyZ), 0);
  headless::SetKey(kKeyZ, true);
  EXPECT_EQ(KeyDown(kKeyZ), 1);
  EXPECT_EQ(KeyDown(kKeyZ), 1) << "a held key stays down however often it is asked";
  // A key that was never set reads as up.
  EXPECT_EQ(KeyDown('A'), 0);
  headless::SetKey(kKeyZ, false);
  EXPECT_EQ(KeyDown(kKeyZ), 0);
}

TEST_F(InputTest, AppTerminateReportsEachCloseRequestOnce) {
  EXPECT_FALSE(AppTerminate());
  headless::RequestClose();
  EXPECT_TRUE(AppTerminate());
  EXPECT_FALSE(AppTerminate());

  // Close requests are counted, not merged: two requests answer true twice, then false.
  headless::RequestClose();
  headless::RequestClose();
  std::vector<bool> answers;
  for (int query = 0; query < 3; ++query) answers.push_back(AppTerminate());
  EXPECT_EQ(answers, (std::vector<bool>{true, true, false}));
}

TEST_F(InputTest, ResetForgetsInputAndTheWindow) {
  AppTitle("Quorvane");
  Graphics(600, 600, 0, 60, 0);
  HideMouse();
  headless::MoveMouse(10, 20);
  headless::PressMouse(kLeft);
  headless::SetKey(kKeyZ, true);
  headless::RequestClose();

  headless::Reset();
  EXPECT_FALSE(headless::WindowOpen());
  EXPECT_EQ(headless::WindowTitle(), "");
  EXPECT_FALSE(headless::MouseHidden());
  EXPECT_TRUE(headless::BackBuffer().empty());
  EXPECT_EQ(MouseX(), 0);
  EXPECT_EQ(MouseY(), 0);
  EXPECT_EQ(MouseHit(kLeft), 0);
  EXPECT_EQ(KeyDown(kKeyZ), 0);
  EXPECT_FALSE(AppTerminate());
}

TEST_F(InputTest, StartUpSettingsAreKept) {
  // The audio start-up calls return 0 and open no window; only Graphics does.
  EXPECT_EQ(EnableOpenALAudio(), 0);
  EXPECT_EQ(SetAudioDriver("OpenAL Default"), 0);
  AppTitle("Quorvane");
  EXPECT_FALSE(headless::WindowOpen());
  Graphics(600, 600, 0, 60, 0);
  EXPECT_TRUE(headless::WindowOpen());
  EXPECT_EQ(headless::WindowTitle(), "Quorvane");
  // Graphics allocates a 600 by 600 back buffer with every pixel set to the same value.
  EXPECT_EQ(headless::BackBuffer(), std::vector<uint32_t>(600 * 600, 0xFF000000));
  EXPECT_FALSE(headless::MouseHidden());
  HideMouse();
  EXPECT_TRUE(headless::MouseHidden());
}

TEST_F(InputTest, EndStopsTheProgramWithItsStatus) {
  for (int status : {0, 1}) {
    try {
      // End must not return here; the headless backend throws ProgramEnded carrying the status, so
      // the loop can try both 0 and 1.
      End(status);
      ADD_FAILURE() << "End returned";
    } catch (const headless::ProgramEnded& ended) {
      EXPECT_EQ(ended.status, status);
    }
  }
}

}  // namespace
