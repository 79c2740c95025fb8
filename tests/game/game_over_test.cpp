#include "game_test.h"

#include "font.h"
#include "plain_picture.h"

namespace {

const std::deque<double> kFirstQuestion = {300, 2, 5, -30, 6, -30, 7, -30, 8, -30};
// Where the crosshair lies on the screen's buttons (yes 190 wide at
// (100, 400), no at (300, 400), the crosshair a 59x61 ring).
constexpr int kYesX = 150, kNoX = 350, kButtonsY = 425;

class GameOver : public GameTest {
 protected:
  // A game with two strikes whose next pass brings the third by a wrong hit
  // on slot 1 (the asked letter is in slot 4).
  void ReadyForTheThirdStrike() {
    StartPlay(kFirstQuestion);
    ArrangeTheThirdStrike();
  }
  void ArrangeTheThirdStrike() {
    AskLetter(4, 8);
    PlaceLetters({100, 200, 200, 200}, {5, 6, 7, 8});
    game.strikes = 2;
    Shoot(240, 150);
  }

  // Runs the pass of the third strike; at each flip of the screen, act(n)
  // gets the flip's number from 1.
  void PlayTheThirdStrike(std::function<void(int)> act) {
    int flips = 0;
    headless::OnWait([&] {
      if (!screenShown_) return;
      act(++flips);
    });
    screenShown_ = true;
    game.PlayPass();
    headless::OnWait({});
  }

  static void PressAt(int x, int y, int presses = 1) {
    headless::MoveMouse(x, y);
    headless::PressMouse(1, presses);
  }

  int EndStatus(std::function<void(int)> act) {
    try {
      PlayTheThirdStrike(std::move(act));
    } catch (const headless::ProgramEnded& end) {
      return end.status;
    }
    return -1;
  }

 private:
  bool screenShown_ = false;
};

TEST_F(GameOver, TheScreenShowsAndYesStartsAnotherGameWithTheSameQuestion) {
  ReadyForTheThirdStrike();
  std::vector<headless::DrawCall> firstPicture;
  PlayTheThirdStrike([&](int flip) {
    if (flip == 1) {
      firstPicture = headless::Drawn();
      headless::ClearLogs();
      PressAt(kYesX, kButtonsY);
    }
  });
  EXPECT_EQ(firstPicture, (std::vector<headless::DrawCall>{
                              Picture("graphics/gameover.png", 100, 100),
                              Text("You are dead. You scored 0 points. Highscore is 0", 150, 200),
                              Picture("graphics/again.png", 100, 300),
                              Picture("graphics/yes.png", 100, 400),
                              Picture("graphics/no.png", 300, 400),
                              Picture("graphics/targeter.png", 240 - 29, 150 - 30),
                          }));
  // The pass ends with the screen's last picture, drawn without the crosshair.
  EXPECT_EQ(headless::Drawn().back(), Picture("graphics/no.png", 300, 400));
  EXPECT_EQ(headless::FlipCount(), 2);
  EXPECT_EQ(headless::SoundsPlayed(), (std::vector<std::string>{"sounds/boom.wav", SoundFile(8)}));

  EXPECT_EQ(game.score, 0);
  EXPECT_EQ(game.strikes, 0);
  EXPECT_EQ(game.decender, 3);
  EXPECT_EQ(realanswer, 4);
  EXPECT_EQ(realanswer2, 8);
  for (int slot = 1; slot <= 4; ++slot) EXPECT_EQ(Slot(slot).y, -100);
  EXPECT_EQ(Shown(4), LetterFile(8));

  game.PlayPass();  // the first of the new game: the press was used up by the screen
  EXPECT_EQ(Slot(1).y, -97);
  EXPECT_TRUE(EntityList.empty());
}

TEST_F(GameOver, ACloseRequestFromThePassOfTheThirdStrikeEndsBeforeTheScreenShows) {
  ReadyForTheThirdStrike();
  headless::RequestClose();
  EXPECT_EQ(EndStatus([](int) {}), 0);
  EXPECT_EQ(headless::FlipCount(), 0);
}

TEST_F(GameOver, APressOffTheButtonsOnlySoundsAndSeveralPressesSoundOnce) {
  ReadyForTheThirdStrike();
  std::vector<size_t> sounds;
  PlayTheThirdStrike([&](int flip) {
    sounds.push_back(headless::SoundsPlayed().size());
    if (flip == 1) PressAt(150, 325, 3);  // on the again label
    if (flip == 2) PressAt(550, 550);
    if (flip == 3) PressAt(kYesX, kButtonsY);
  });
  // The third strike's two sounds, then one boom for each pass with presses.
  ASSERT_GE(sounds.size(), 3u);
  EXPECT_EQ(std::vector<size_t>(sounds.begin(), sounds.begin() + 3), (std::vector<size_t>{2, 3, 4}));
}

TEST_F(GameOver, APressOverBothButtonsChoosesAnotherGame) {
  ReadyForTheThirdStrike();
  PlayTheThirdStrike([](int flip) {
    if (flip == 1) PressAt(295, kButtonsY);  // the ring spans x 266 to 324
  });
  EXPECT_EQ(game.strikes, 0);
}

TEST_F(GameOver, TheScreenRunsAtTheFlipsSixtyTimesASecond) {
  ReadyForTheThirdStrike();
  std::vector<int64_t> times;
  PlayTheThirdStrike([&](int flip) {
    times.push_back(headless::Now());
    if (flip == 4) PressAt(kYesX, kButtonsY);
  });
  ASSERT_EQ(times.size(), 6u);  // then the play pass's own wait and flip
  EXPECT_EQ(times[1] - times[0], 16);
  EXPECT_EQ(times[2] - times[1], 17);
  EXPECT_EQ(times[3] - times[2], 17);
}

// What the screen's drawings since the last Cls show when painted plainly.
std::vector<uint32_t> ThePlainPicture() {
  std::vector<PlacedFrame> drawings;
  for (const headless::DrawCall& call : headless::Drawn()) {
    if (call.kind == headless::DrawCall::kText) {
      LayOutText(call.what, call.x, call.y, [&](int frame, int gx, int gy) {
        drawings.push_back({&FontImage(), gx, gy, frame});
      });
    } else {
      // The screen's images are whole pictures, loaded once and shared.
      drawings.push_back({LoadImage(call.what, -1).get(), call.x, call.y, call.frame});
    }
  }
  return PaintPlainly(600, 600, drawings);
}

TEST_F(GameOver, TheCrosshairShowsOnItsSerialRowAndLeavesNothingWhenItMoves) {
  ReadyForTheThirdStrike();
  // The crosshair drawn at (0, its serial number): the pointer at (29, 32)
  // in a program that has just started, whose second image it is, as in a
  // test run by itself.
  const int serialRow = static_cast<int>(game.cursor->serial);
  if (serialRow + 8 + game.cursor->height > 600) {
    GTEST_SKIP() << "images made by earlier tests put the crosshair's serial row off the screen";
  }
  // Up onto its serial row from a few rows below it, so that the crosshair
  // reaches blank rows and leaves painted ones, then away.
  const std::vector<std::pair<int, int>> moves = {
      {29, 30 + serialRow + 8}, {29, 30 + serialRow}, {300, 300}};
  const int lastFlip = static_cast<int>(moves.size()) + 1;
  std::vector<uint32_t> drawn;  // painted plainly from the pass before this flip
  PlayTheThirdStrike([&](int flip) {
    if (flip > lastFlip + 1) return;  // the next game's passes
    if (flip > 1) {
      SCOPED_TRACE("flip " + std::to_string(flip - 1));
      EXPECT_EQ(PictureDifference(headless::ShownPicture(), drawn, 600), "");
    }
    if (flip == lastFlip + 1) {
      PressAt(kYesX, kButtonsY);
      return;
    }
    drawn = ThePlainPicture();
    if (flip < lastFlip) {
      const auto [x, y] = moves[static_cast<size_t>(flip - 1)];
      headless::MoveMouse(x, y);
    }
  });
}

struct Ending {
  int score;
  int highscore;
  std::string text;
  int record;  // highscore once the screen has opened
};

class GameOverText : public GameOver, public testing::WithParamInterface<Ending> {};

TEST_P(GameOverText, ShowsTheRecordTextOnlyForAScoreAboveTheRecordAndKeepsThatScore) {
  const Ending& ending = GetParam();
  StartPlay(kFirstQuestion);
  PlaceLetters({300, 300, 300, 300});
  game.strikes = 3;
  game.score = ending.score;
  game.highscore = ending.highscore;
  std::vector<headless::DrawCall> picture;
  PlayTheThirdStrike([&](int flip) {
    if (flip == 1) {
      picture = headless::Drawn();
      PressAt(kYesX, kButtonsY);
    }
  });
  ASSERT_GE(picture.size(), 2u);
  EXPECT_EQ(picture[1], Text(ending.text, 150, 200));
  EXPECT_EQ(game.highscore, ending.record);
  EXPECT_EQ(game.timetowrite, ending.record != ending.highscore ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Endings, GameOverText,
    testing::Values(
        Ending{0, 0, "You are dead. You scored 0 points. Highscore is 0", 0},
        Ending{12, 12, "You are dead. You scored 12 points. Highscore is 12", 12},
        Ending{3, 300, "You are dead. You scored 3 points. Highscore is 300", 300},
        Ending{8, 7, "Good Job!  You scored 8 points! NEW RECORD!", 8},
        Ending{70000, 65535, "Good Job!  You scored 70000 points! NEW RECORD!", 70000}));

// Score and record both 7, then one pass brings a correct hit (8) and the
// third strike, by the missile falling out at the bottom.
class RecordInTheLastPass : public GameOver {
 protected:
  void SetUp() override {
    GameOver::SetUp();
    WriteRecordFile({7, 0, 't', 'a', 'i', 'l'});
    StartPlay(kFirstQuestion);
    game.score = 7;
    AskLetter(2, 6);
    PlaceLetters({100, 100, 100, 100}, {5, 6, 7, 8});
    Shoot(330, 150);  // the shot covers x 316 to 346: the asked slot only
    game.strikes = 2;
    game.bombtime = -1;
    game.bombx = 100;
    game.bomby = 599;
  }

  // Keeps the screen open for five flips, then presses at (x, y).
  void ChooseAfterAWhile(int x, int y) {
    PlayTheThirdStrike([&](int flip) {
      textsShown.push_back(headless::Drawn().at(1).what);
      if (flip == 5) PressAt(x, y);
    });
  }
  // The text of every picture shown while the screen was open.
  void ExpectTheRecordTextThroughout() {
    ASSERT_GE(textsShown.size(), 5u);
    EXPECT_EQ(textsShown, std::vector<std::string>(textsShown.size(),
                                                   "Good Job!  You scored 8 points! NEW RECORD!"));
  }

  std::vector<std::string> textsShown;  // at each wait and flip from the screen's opening on
};

TEST_F(RecordInTheLastPass, TheRecordTextStaysAndAnotherGameShowsTheNewRecord) {
  ChooseAfterAWhile(kYesX, kButtonsY);
  ExpectTheRecordTextThroughout();
  EXPECT_EQ(game.strikes, 0);
  PlaceLetters({300, 300, 300, 300});
  game.PlayPass();
  EXPECT_EQ(headless::Drawn()[headless::Drawn().size() - 2], Text("HighScore: 8", 400, 0));
}

TEST_F(RecordInTheLastPass, NoSavesTheNewRecord) {
  try {
    ChooseAfterAWhile(kNoX, kButtonsY);
    FAIL() << "no did not end the program";
  } catch (const headless::ProgramEnded& end) {
    EXPECT_EQ(end.status, 0);
  }
  ExpectTheRecordTextThroughout();
  EXPECT_EQ(RecordFile(), (std::vector<unsigned char>{8, 0, 't', 'a', 'i', 'l'}));
}

// Every way the run can end once play has begun, with and without a record
// set in the run: the record on file is 5, and a record is a score of 6.
enum class WayOut { kNo, kCloseOnTheScreen, kCloseTakenByTheScreensFirstTest, kCloseInPlay };

struct RunEnd {
  WayOut way;
  bool recordSet;
};

class EveryWayOut : public GameOver, public testing::WithParamInterface<RunEnd> {
 protected:
  // The status the program ends with.
  int EndBy(WayOut way) {
    switch (way) {
      case WayOut::kNo:
        ArrangeTheThirdStrike();
        return EndStatus([](int) { PressAt(kNoX, kButtonsY); });
      case WayOut::kCloseOnTheScreen:
        ArrangeTheThirdStrike();
        return EndStatus([](int flip) {
          if (flip == 2) headless::RequestClose();
        });
      case WayOut::kCloseTakenByTheScreensFirstTest:
        ArrangeTheThirdStrike();
        headless::RequestClose();
        return EndStatus([](int) {});
      case WayOut::kCloseInPlay:
        // As the run goes on after its play loop; a whole run that ends so
        // is played in the high-score tests.
        headless::RequestClose();
        game.PlayLoop();
        game.EndOfRun();
        return 0;
    }
    return -1;
  }
};

TEST_P(EveryWayOut, SavesTheRecordSetInTheRunAndOtherwiseNeverOpensTheFile) {
  const std::vector<unsigned char> onFile = {5, 0, 't', 'a', 'i', 'l'};
  WriteRecordFile(onFile);
  StartPlay(kFirstQuestion);
  game.score = GetParam().recordSet ? 6 : 5;
  PlaceLetters({300, 300, 300, 300});
  game.PlayPass();
  OpenWatch watch("highscore.dat");

  EXPECT_EQ(EndBy(GetParam().way), 0);
  if (GetParam().recordSet) {
    EXPECT_EQ(RecordFile(), (std::vector<unsigned char>{6, 0, 't', 'a', 'i', 'l'}));
  } else {
    EXPECT_EQ(watch.Openings(), 0);
    EXPECT_EQ(RecordFile(), onFile);
  }
}

std::vector<RunEnd> EveryRunEnd() {
  std::vector<RunEnd> ends;
  for (WayOut way : {WayOut::kNo, WayOut::kCloseOnTheScreen, WayOut::kCloseTakenByTheScreensFirstTest,
                     WayOut::kCloseInPlay}) {
    for (bool recordSet : {true, false}) ends.push_back({way, recordSet});
  }
  return ends;
}

std::string RunEndName(const testing::TestParamInfo<RunEnd>& row) {
  static const char* const kWays[] = {"No", "CloseOnTheScreen", "CloseTakenByTheScreensFirstTest",
                                      "CloseInPlay"};
  return std::string(kWays[static_cast<int>(row.param.way)]) +
         (row.param.recordSet ? "WithARecord" : "WithoutARecord");
}

INSTANTIATE_TEST_SUITE_P(Runs, EveryWayOut, testing::ValuesIn(EveryRunEnd()), RunEndName);

}  // namespace
