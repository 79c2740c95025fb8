#include "game_test.h"

namespace {

using StartUp = GameTest;

// The status of a run that must end the program before play; a run that
// goes on fails the test.
int StatusOfARunThatEnds(MainProgram& game) {
  try {
    game.Run();
  } catch (const headless::ProgramEnded& ended) {
    return ended.status;
  }
  ADD_FAILURE() << "the run went on with files it cannot use";
  return 0;
}

TEST_F(StartUp, OpensTheTitledWindowAndDrawsNothingYet) {
  game.Startup();
  EXPECT_TRUE(headless::WindowOpen());
  EXPECT_EQ(headless::WindowTitle(), "Quorvane");
  EXPECT_TRUE(headless::MouseHidden());
  EXPECT_EQ(headless::BackBuffer().size(), 600u * 600u);
  EXPECT_TRUE(headless::Drawn().empty());
  EXPECT_EQ(headless::FlipCount(), 0);
  EXPECT_EQ(headless::RndCalls(), 0);
  EXPECT_EQ(game.menuclose, 0);
  ASSERT_TRUE(game.cursor);
  EXPECT_EQ(game.cursor->name, "graphics/targeter.png");
}

TEST_F(StartUp, UnusableFilesStopTheProgramBeforeTheWindowNamingEveryOne) {
  std::filesystem::remove("graphics/bomb.png");
  std::filesystem::remove("graphics/targeter.png");
  std::filesystem::create_directory("graphics/targeter.png");
  std::ofstream("sounds/27.ogg") << "not a sound";
  testing::internal::CaptureStderr();
  EXPECT_EQ(StatusOfARunThatEnds(game), 1);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(said,
            "Tessarind_mo: game file graphics/targeter.png: a folder\n"
            "Tessarind_mo: game file graphics/bomb.png: missing\n"
            "Tessarind_mo: game file sounds/27.ogg: not a sound the game plays (neither WAV nor "
            "Ogg Vorbis)\n");
  EXPECT_FALSE(headless::WindowOpen());
}

TEST_F(StartUp, AStripTooSmallForItsCellsStopsTheProgramBeforeTheFirstPicture) {
  WritePng("graphics/bomb.png", 150, 24, [](int, int) { return 0xFFFF8000u; });
  testing::internal::CaptureStderr();
  EXPECT_EQ(StatusOfARunThatEnds(game), 1);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "Tessarind_mo: game file graphics/bomb.png: too small for 5 cells of 31x24 from cell "
            "0 (150x24 pixels)\n");
  EXPECT_EQ(headless::FlipCount(), 0);
}

// Every load of a whole run, from the menu through shots and a game over to
// another game, is one the check made: with the files gone once the check
// has loaded them, nothing fails to load and nothing is said.
TEST_F(StartUp, EveryLoadOfARunIsOneTheCheckMade) {
  int waits = 0;
  std::vector<TImage> shots;
  headless::OnWait([&] {
    switch (++waits) {
      case 1:
        std::filesystem::remove_all("graphics");
        std::filesystem::remove_all("sounds");
        headless::MoveMouse(150, 25);  // on the start button
        break;
      case 3:
        headless::PressMouse(1);
        break;
      case 20:
        Shoot(300, 300);
        break;
      case 40:
        game.strikes = 3;  // the game-over screen opens in this pass
        headless::MoveMouse(200, 425);  // on yes
        break;
      case 44:
        headless::PressMouse(1);
        break;
      case 60:
        headless::RequestClose();
        break;
    }
    if (game.missle != nullptr) shots.push_back(game.missle->img);
  });
  testing::internal::CaptureStderr();
  game.Run();
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(game.result, 1);
  ASSERT_FALSE(shots.empty());
  for (const TImage& shot : shots) EXPECT_NE(shot, nullptr);
  for (const auto& letter : fallingList) EXPECT_NE(letter->img, nullptr);
  EXPECT_NE(dasoundfile, nullptr);
  EXPECT_NE(game.wrong, nullptr);
}

using PlayPass = GameTest;

TEST_F(PlayPass, DrawsBackgroundLettersCrosshairAndHudInOrder) {
  StartPlay({300, 2, 5, -30, 6, -40, 7, -50, 8, -60});
  headless::MoveMouse(10, 20);
  game.PlayPass();
  const std::vector<headless::DrawCall> expected = {
      Picture("graphics/background.png", 0, 0),
      Picture("graphics/5.png", 200, -27),
      Picture("graphics/6.png", 300, -37),
      Picture("graphics/7.png", 400, -47),
      Picture("graphics/8.png", 500, -57),
      Picture("graphics/missile.png", 300, -400),
      Picture("graphics/1up.png", -100, -100),
      Picture("graphics/targeter.png", -19, -10),
      Text("Score: 0", 300, 0),
      Text("HighScore: 0", 400, 0),
      Text("Strikes: 0", 200, 0),
  };
  EXPECT_EQ(headless::Drawn(), expected);
  EXPECT_EQ(headless::FlipCount(), 1);
}

TEST_F(PlayPass, HudWritesNumbersInPlainDecimal) {
  StartPlay({300, 2, 5, -30, 6, -40, 7, -50, 8, -60});
  game.score = 1234;
  game.highscore = 65535;
  game.strikes = -1;
  game.PlayPass();
  const auto& drawn = headless::Drawn();
  ASSERT_GE(drawn.size(), 3u);
  EXPECT_EQ(drawn[drawn.size() - 3], Text("Score: 1234", 300, 0));
  EXPECT_EQ(drawn[drawn.size() - 2], Text("HighScore: 65535", 400, 0));
  EXPECT_EQ(drawn[drawn.size() - 1], Text("Strikes: -1", 200, 0));
}

TEST_F(PlayPass, TheShownPictureHasTheHudTextInWhiteOverTheBackground) {
  StartPlay({300, 2, 5, -30, 6, -30, 7, -30, 8, -30});
  PlaceLetters({100, 100, 100, 100});
  game.PlayPass();
  const auto& picture = headless::ShownPicture();
  int white = 0;
  for (int y = 0; y < 16; ++y) {
    for (int x = 300; x < 300 + 8 * 8; ++x) white += picture[y * 600 + x] == 0xFFFFFFFFu;
  }
  EXPECT_GT(white, 30);
  EXPECT_EQ(picture[599 * 600 + 0], 0xFF203040u);  // the background where nothing covers it
}

TEST_F(PlayPass, RunsTwentyTimesASecondOnTheTimer) {
  StartPlay({300, 2, 5, -30, 6, -40, 7, -50, 8, -60});
  const int64_t start = headless::Now();
  std::vector<int64_t> flips;
  headless::OnWait([&] { flips.push_back(headless::Now()); });
  for (int pass = 0; pass < 6; ++pass) game.PlayPass();
  // One wait and one flip per pass; a pass that took no time waits for the next tick.
  ASSERT_EQ(flips.size(), 12u);
  EXPECT_EQ(headless::Now() - start, 300);
}

TEST_F(PlayPass, ALatePassIsNotMadeUp) {
  StartPlay({300, 2, 5, -30, 6, -40, 7, -50, 8, -60});
  game.PlayPass();
  const int64_t afterFirst = headless::Now();
  headless::Advance(120);  // a slow pass: more than two ticks late
  game.PlayPass();
  EXPECT_EQ(headless::Now(), afterFirst + 120);  // its wait returned at once
  game.PlayPass();
  EXPECT_EQ((headless::Now() - afterFirst) % 50, 0);  // and the schedule goes on from the next tick
  EXPECT_EQ(headless::Now(), afterFirst + 150);
}

using PlayLoop = GameTest;

TEST_F(PlayLoop, ACloseRequestBeforeTheFirstPassEndsItWithoutAPicture) {
  StartPlay({300, 2, 5, -30, 6, -40, 7, -50, 8, -60});
  headless::RequestClose();
  game.PlayLoop();
  EXPECT_EQ(headless::FlipCount(), 0);
}

TEST_F(PlayLoop, ACloseRequestDuringAPassLetsThePassFinish) {
  StartPlay({300, 2, 5, -30, 6, -40, 7, -50, 8, -60});
  int waits = 0;
  headless::OnWait([&] {
    if (++waits == 5) headless::RequestClose();  // the wait of the third pass
  });
  game.PlayLoop();
  EXPECT_EQ(headless::FlipCount(), 3);
}

TEST_F(PlayLoop, AWholeRunFromMenuToCloseEndsNormally) {
  int waits = 0;
  headless::MoveMouse(150, 25);  // on the start button
  headless::OnWait([&] {
    ++waits;
    if (waits == 3) headless::PressMouse(1);  // in the menu's second wait: the third pass starts
    if (waits == 12) headless::RequestClose();
  });
  game.Run();
  EXPECT_EQ(game.menuclose, 1);
  EXPECT_EQ(fallingList.size(), 4u);
  EXPECT_GT(headless::FlipCount(), 2);
}

}  // namespace
