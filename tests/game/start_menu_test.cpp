/*
 * Tests of the start menu. Each MenuPass draws the background, the five buttons stacked 100 apart
 * from y 0, and the crosshair, then flips once. A press makes it play the boom and then start
 * play, open a document or the web address, or end the program. A button counts as pressed where
 * the crosshair's own pixels overlap its solid half, wherever the pointer itself lies. Presses
 * between passes act once, keys do nothing, passes follow the timer tick of 50, and a close
 * request ends the program at once.
 */
#include "game_test.h"
#include "url.h"

namespace {

// Buttons are 200x50 at x 100, solid only over x 100 to 199; the crosshair
// is the 59x61 ring around the pointer (see fixture_files.h).
const char* const kWebsite = "http://" QUORVANE_WEBSITE_HOST "/derozidodaz/";

// One press in the menu: the pointer's position, and what the press should start, open and end.
struct Press {
  const char* where;
  int x;
  int y;
  // Whether play should start, seen as menuclose set to 1.
  bool starts;
  std::vector<std::string> opened;  // documents by name, the web address whole
  bool ends;
};

class StartMenuPress : public GameTest, public testing::WithParamInterface<Press> {};

TEST_P(StartMenuPress, ActsOnTheButtonsUnderTheCrosshairsOwnPixels) {
  const Press& press = GetParam();
  game.Startup();
  headless::MoveMouse(press.x, press.y);
  headless::PressMouse(1);
  bool ended = false;
  try {
    // A press that ends the program leaves by throwing ProgramEnded, which is caught here so its
    // status can be checked as 0.
    game.MenuPass();
  } catch (const headless::ProgramEnded& end) {
    ended = true;
    EXPECT_EQ(end.status, 0);
  }
  EXPECT_EQ(ended, press.ends);
  EXPECT_EQ(game.menuclose, press.starts ? 1 : 0);

  std::vector<std::string> expectedOpened;
  for (const std::string& target : press.opened) {
    // Documents by their address in the game's folder, made as url_test checks.
    expectedOpened.push_back(DocumentAddress(target, Folder()));
  }
  EXPECT_EQ(headless::Opened(), expectedOpened);
  // Each action plays one boom, so a press that reaches two buttons plays two.
  const size_t actions = (press.starts ? 1 : 0) + press.opened.size() + (press.ends ? 1 : 0);
  EXPECT_EQ(headless::SoundsPlayed(), std::vector<std::string>(actions, "sounds/boom.wav"));
  // The pass that leaves the menu, either way, shows nothing new.
  EXPECT_EQ(headless::FlipCount(), press.starts || press.ends ? 0 : 1);
}

// The crosshair spans the pointer's x from 29 less to 29 more and its y from 30 less to 30 more.
// At 80,25 it reaches x 109, inside the start button's solid half. At 260,25 it covers x 231 to
// 289, all of it clear. At 150,268 it reaches up to y 238, inside help. Between two buttons, as at
// y 75, it covers both, yet where start is one of them only start is expected.
INSTANTIATE_TEST_SUITE_P(
    Presses, StartMenuPress,
    testing::Values(
        Press{"nowhere", 500, 500, false, {}, false},
        Press{"start", 150, 25, true, {}, false},
        Press{"study", 150, 125, false, {"Learn_the_letters.html"}, false},
        Press{"help", 150, 225, false, {"help.html"}, false},
        Press{"website", 150, 325, false, {kWebsite}, false},
        Press{"exit", 150, 425, false, {}, true},
        Press{"pointInsideStartButCrosshairOnItsClearHalf", 260, 25, false, {}, false},
        Press{"pointOutsideStartButCrosshairOnIt", 80, 25, true, {}, false},
        Press{"pointOutsideHelpButCrosshairOnIt", 150, 268, false, {"help.html"}, false},
        Press{"startAndStudy", 150, 75, true, {}, false},
        Press{"studyAndHelp", 150, 175, false, {"Learn_the_letters.html", "help.html"}, false},
        Press{"helpAndWebsite", 150, 275, false, {"help.html", kWebsite}, false},
        Press{"websiteAndExit", 150, 375, false, {kWebsite}, true}),
    [](const testing::TestParamInfo<Press>& param) { return std::string(param.param.where); });

using StartMenu = GameTest;

TEST_F(StartMenu, APassWithoutAPressDrawsTheMenuAndShowsIt) {
  game.Startup();
  headless::MoveMouse(300, 300);
  game.MenuPass();
  const std::vector<headless::DrawCall> expected = {
      Picture("graphics/background.png", 0, 0),  Picture("graphics/startgame.png", 100, 0),
      Picture("graphics/study.png", 100, 100),   Picture("graphics/help.png", 100, 200),
      Picture("graphics/website.png", 100, 300), Picture("graphics/exit.png", 100, 400),
      Picture("graphics/targeter.png", 271, 270),
  };
  // The targeter is drawn at the pointer less 29 in x and 30 in y, which centres its 59x61 ring on
  // 300,300.
  EXPECT_EQ(headless::Drawn(), expected);
  EXPECT_EQ(headless::FlipCount(), 1);
  EXPECT_TRUE(headless::SoundsPlayed().empty());
}

TEST_F(StartMenu, PressesBetweenTwoPassesActOnceAndAHeldButtonOnlyOnce) {
  game.Startup();
  headless::MoveMouse(150, 125);
  // Three presses of button 1 come before the first pass, and the second pass sees none of them.
  headless::PressMouse(1, 3);
  game.MenuPass();
  game.MenuPass();
  EXPECT_EQ(headless::Opened().size(), 1u);
  EXPECT_EQ(headless::SoundsPlayed().size(), 1u);
}

TEST_F(StartMenu, KeysDoNothing) {
  game.Startup();
  headless::MoveMouse(150, 425);  // over exit
  // These keys stay held over exit, and neither pass acts on them.
  for (int key : {90, 65, 81, 48}) headless::SetKey(key, true);
  game.MenuPass();
  game.MenuPass();
  EXPECT_EQ(game.menuclose, 0);
  EXPECT_TRUE(headless::SoundsPlayed().empty());
}

TEST_F(StartMenu, RunsOnePassPerTimerTick) {
  game.Startup();
  for (int pass = 0; pass < 4; ++pass) game.MenuPass();
  // Each pass waits for the next tick of 50, so four passes end at 200.
  EXPECT_EQ(headless::Now(), 200);
}

TEST_F(StartMenu, StartLeavesForPlayWithTheGameAtZero) {
  game.Startup();
  int waits = 0;
  headless::MoveMouse(150, 25);
  headless::OnWait([&] {
    if (++waits == 4) headless::PressMouse(1);  // during the second pass's flip
  });
  game.StartMenu();
  EXPECT_EQ(game.menuclose, 1);
  // The third pass sees the press and leaves without flipping, so only two pictures were shown and
  // no question has been drawn yet.
  EXPECT_EQ(headless::FlipCount(), 2);
  EXPECT_EQ(game.score, 0);
  EXPECT_EQ(game.strikes, 0);
  EXPECT_EQ(headless::RndCalls(), 0);
}

TEST_F(StartMenu, ACloseRequestEndsTheProgramAtOnceWritingNothing) {
  game.Startup();
  // The high score file's write time is kept so the test can show that the close writes nothing.
  const auto before = std::filesystem::last_write_time("highscore.dat");
  headless::RequestClose();
  try {
    game.StartMenu();
    FAIL() << "the menu went on after a close request";
  } catch (const headless::ProgramEnded& end) {
    EXPECT_EQ(end.status, 0);
  }
  EXPECT_EQ(headless::FlipCount(), 0);
  EXPECT_EQ(std::filesystem::last_write_time("highscore.dat"), before);
}

TEST_F(StartMenu, AMissingDocumentIsNotHandedOverAndTheMenuGoesOn) {
  game.Startup();
  std::filesystem::remove("help.html");
  headless::MoveMouse(150, 225);
  headless::PressMouse(1);
  testing::internal::CaptureStderr();
  game.MenuPass();
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_TRUE(headless::Opened().empty());
  // The missing file is named on stderr, while the boom still plays and the menu flips as usual.
  EXPECT_NE(said.find("help.html"), std::string::npos);
  EXPECT_EQ(headless::SoundsPlayed(), std::vector<std::string>{"sounds/boom.wav"});
  EXPECT_EQ(headless::FlipCount(), 1);
}

}  // namespace
