#include "game_test.h"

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

  static std::vector<char> RecordFile() {
    std::ifstream in("highscore.dat", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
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

TEST_F(GameOver, NoOrACloseRequestEndsTheProgramWritingNothingEvenAfterARecord) {
  struct Way {
    const char* name;
    std::function<void(int)> act;
  };
  const std::vector<Way> ways = {
      {"no", [](int) { PressAt(kNoX, kButtonsY); }},
      {"close on the screen", [](int) { headless::RequestClose(); }},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    ReadyForTheThirdStrike();
    game.score = 12;
    game.highscore = 12;
    game.timetowrite = 1;
    EXPECT_EQ(EndStatus(way.act), 0);
    EXPECT_EQ(RecordFile(), (std::vector<char>{0, 0}));
  }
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

struct Ending {
  int score;
  int highscore;
  std::string text;
};

class GameOverText : public GameOver, public testing::WithParamInterface<Ending> {};

TEST_P(GameOverText, ShowsTheRecordTextOnlyForAScoreAboveTheRecord) {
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
  EXPECT_EQ(game.highscore, ending.highscore);  // a record shown here is not kept
  EXPECT_EQ(game.timetowrite, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Endings, GameOverText,
    testing::Values(
        Ending{0, 0, "You are dead. You scored 0 points. Highscore is 0"},
        Ending{12, 12, "You are dead. You scored 12 points. Highscore is 12"},
        Ending{3, 300, "You are dead. You scored 3 points. Highscore is 300"},
        Ending{8, 7, "Good Job!  You scored 8 points! NEW RECORD!"},
        Ending{70000, 65535, "Good Job!  You scored 70000 points! NEW RECORD!"}));

}  // namespace
