#include "game_test.h"

namespace {

// The missile starts at x 300; slot 2 asks letter 6 among 5, 6, 7 and 8.
const std::deque<double> kFirstQuestion = {300, 2, 5, -30, 6, -30, 7, -30, 8, -30};

const std::string kBoom = "sounds/boom.wav";

// Missile and extra life are 20x20 and solid; a shot is 31x24 with its
// top-left at the pointer less (14, 15). Letters stand at x 200 to 579, so a
// shot left of x 200 can touch the two objects and no letter.
class MissileAndExtraLife : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    NewPlay();
  }

  // A fresh start for each case of a table.
  void NewPlay() {
    StartPlay(kFirstQuestion);
    PlaceLetters({400, 400, 400, 400});  // well below the objects, and many passes from the bottom
    game.score = 0;
    game.strikes = 0;
  }

  void MissileFalling(int x, int y) {
    game.bombtime = -1;
    game.bombx = x;
    game.bomby = y;
  }
  void ExtraLifeFalling(int x, int y) {
    game.oneuptime = -1;
    game.oneupx = x;
    game.oneupy = y;
  }

  // Runs a play pass and gives the number of random draws it made.
  int PassDraws() {
    const int before = headless::RndCalls();
    game.PlayPass();
    return headless::RndCalls() - before;
  }
};

TEST_F(MissileAndExtraLife, EveryPassThatBeginsWithScore5ArmsBothAfresh) {
  game.score = 5;
  const std::pair<double, double> armings[] = {{39.9, 499.9}, {20, 300}};
  for (const auto& [bombDraw, lifeDraw] : armings) {
    headless::ScriptRnd({bombDraw, lifeDraw});
    EXPECT_EQ(PassDraws(), 2);
    EXPECT_EQ(game.bombtime, static_cast<int>(bombDraw) - 1);  // one off in the arming pass
    EXPECT_EQ(game.oneuptime, static_cast<int>(lifeDraw) - 1);
  }
  game.score = 6;
  for (int pass = 1; pass <= 18; ++pass) {
    SCOPED_TRACE(pass);
    ASSERT_EQ(PassDraws(), 0);
    EXPECT_EQ(game.bombtime, 19 - pass);
    EXPECT_EQ(game.bomby, -400);
  }
  headless::ScriptRnd({123.7});
  EXPECT_EQ(PassDraws(), 1);  // the 19th pass after the last one with score 5
  EXPECT_EQ(game.bombtime, -1);
  EXPECT_EQ(game.bombx, 123);
  EXPECT_EQ(game.bomby, -395);  // its first fall comes in the launching pass
  EXPECT_EQ(game.oneuptime, 299 - 19);
}

TEST_F(MissileAndExtraLife, OnlyTheScoreAtTheHeadOfAPassArms) {
  for (const int score : {0, 4, 6, 10}) {
    SCOPED_TRACE(score);
    game.score = score;
    EXPECT_EQ(PassDraws(), 0);
    EXPECT_EQ(game.bombtime, -2);
    EXPECT_EQ(game.oneuptime, -2);
    EXPECT_EQ(game.bomby, -400);
    EXPECT_EQ(game.oneupy, -100);
  }

  // A correct hit takes the score from 4 to 5 inside the pass: the arming waits for the next.
  game.score = 4;
  AskLetter(2, 6);
  PlaceLetters({100, 100, 100, 100}, {5, 6, 7, 8});
  Shoot(330, 150);
  headless::ScriptRnd({3, 20, -40, 1, -41, 2, -42, -43, 4});  // the next question
  game.PlayPass();
  ASSERT_EQ(game.score, 5);
  EXPECT_EQ(game.bombtime, -2);
  headless::ScriptRnd({30, 400});
  game.PlayPass();
  EXPECT_EQ(game.bombtime, 29);
  EXPECT_EQ(game.oneuptime, 399);
}

TEST_F(MissileAndExtraLife, LaunchesComeAtTheEndOfTheCountdownsAtFreshlyDrawnXs) {
  struct Case {
    double bombDraw, lifeDraw;
    int bombLaunch, lifeLaunch;  // countdown steps after the arming one
  };
  for (const Case& c : {Case{20, 300, 19, 299}, Case{39.99, 499.99, 38, 498},
                        Case{27.5, 411.2, 26, 410}}) {
    SCOPED_TRACE(c.bombDraw);
    NewPlay();
    game.strikes = 1;
    game.score = 5;
    headless::ScriptRnd({c.bombDraw, c.lifeDraw, 499.99, 100});
    game.CountdownStep();
    game.score = 6;
    int bombLaunch = 0, lifeLaunch = 0;
    for (int step = 1; step <= 500 && lifeLaunch == 0; ++step) {
      game.CountdownStep();
      if (bombLaunch == 0 && game.bombtime == -1) {
        bombLaunch = step;
        EXPECT_EQ(game.bombx, 499);
        EXPECT_EQ(game.bomby, -395);
      }
      if (lifeLaunch == 0 && game.oneuptime == -1) {
        lifeLaunch = step;
        EXPECT_EQ(game.oneupx, 100);
        EXPECT_EQ(game.oneupy, -97);
      }
      if (bombLaunch == 0) {
        ASSERT_EQ(game.bomby, -400);
      }
      if (lifeLaunch == 0) {
        ASSERT_EQ(game.oneupy, -100);
      }
    }
    EXPECT_EQ(bombLaunch, c.bombLaunch);
    EXPECT_EQ(lifeLaunch, c.lifeLaunch);
  }
}

TEST_F(MissileAndExtraLife, ArmingHaltsAFallingObjectWhereItStandsUntilItsNextLaunch) {
  MissileFalling(300, 200);
  ExtraLifeFalling(150, 50);
  game.strikes = 1;
  game.score = 5;
  headless::ScriptRnd({20, 300, 450});
  game.CountdownStep();
  game.score = 6;
  for (int step = 1; step <= 19; ++step) {
    SCOPED_TRACE(step);
    game.CountdownStep();
    EXPECT_EQ(game.oneupy, 50);
    EXPECT_EQ(game.oneupx, 150);
    if (step <= 18) {
      EXPECT_EQ(game.bomby, 200);
      EXPECT_EQ(game.bombx, 300);
    }
  }
  EXPECT_EQ(game.bombx, 450);
  EXPECT_EQ(game.bomby, 204);  // on from where it stopped
}

TEST_F(MissileAndExtraLife, FallsRoundUpAboveTheWindowAndDownInsideIt) {
  struct Case {
    int decender;
    int missileAbove, missileInside, lifeAbove, lifeInside;  // pixels fallen
  };
  for (const Case& c : {Case{0, 0, 0, 0, 0}, Case{3, 5, 4, 3, 2}, Case{4, 6, 6, 4, 3},
                        Case{5, 8, 7, 5, 4}, Case{6, 9, 9, 5, 4}, Case{7, 11, 10, 6, 5}}) {
    SCOPED_TRACE(c.decender);
    game.decender = c.decender;
    MissileFalling(300, -100);
    ExtraLifeFalling(300, -100);
    game.CountdownStep();
    EXPECT_EQ(game.bomby, -100 + c.missileAbove);
    EXPECT_EQ(game.oneupy, -100 + c.lifeAbove);
    MissileFalling(300, 100);
    ExtraLifeFalling(300, 100);
    game.CountdownStep();
    EXPECT_EQ(game.bomby, 100 + c.missileInside);
    EXPECT_EQ(game.oneupy, 100 + c.lifeInside);
  }
}

TEST_F(MissileAndExtraLife, FallSequencesAtTheStartingSpeed) {
  const auto heightsAfterFalls = [&](int& y, int from, int falls) {
    y = from;
    std::vector<int> heights = {from};
    for (int fall = 1; fall <= falls; ++fall) {
      game.CountdownStep();
      heights.push_back(y);
    }
    return heights;
  };
  MissileFalling(300, 0);
  const auto fromMinus400 = heightsAfterFalls(game.bomby, -400, 231);
  EXPECT_EQ(fromMinus400[79], -5);
  EXPECT_EQ(fromMinus400[80], 0);
  EXPECT_EQ(fromMinus400[230], 600);
  EXPECT_EQ(fromMinus400[231], 604);

  const auto fromMinus300 = heightsAfterFalls(game.bomby, -300, 211);
  EXPECT_EQ(fromMinus300[59], -5);
  EXPECT_EQ(fromMinus300[60], 0);  // -0.5 truncates to 0
  EXPECT_EQ(fromMinus300[210], 600);
  EXPECT_EQ(fromMinus300[211], 604);

  ExtraLifeFalling(-100, 0);
  game.bombtime = -2;  // the missile out of the way, dormant
  std::vector<int> expected;
  for (int y = -100; y <= -4; y += 3) expected.push_back(y);
  expected.insert(expected.end(), {-1, 1, 3, 5});
  EXPECT_EQ(heightsAfterFalls(game.oneupy, -100, static_cast<int>(expected.size()) - 1), expected);
}

TEST_F(MissileAndExtraLife, AMissilePastTheBottomCostsAStrikeAndFallsAgainFromAbove) {
  MissileFalling(300, 596);
  EXPECT_EQ(PassDraws(), 0);
  EXPECT_EQ(game.bomby, 600);  // not yet past
  EXPECT_EQ(game.strikes, 0);
  EXPECT_TRUE(headless::SoundsPlayed().empty());

  EXPECT_EQ(PassDraws(), 0);  // 604
  EXPECT_EQ(game.strikes, 1);
  EXPECT_EQ(game.bomby, -300);
  EXPECT_EQ(game.bombtime, -1);
  EXPECT_EQ(headless::SoundsPlayed(), std::vector<std::string>{kBoom});
  const auto& drawn = headless::Drawn();
  EXPECT_NE(std::find(drawn.begin(), drawn.end(), Picture("graphics/missile.png", 300, -300)),
            drawn.end());

  EXPECT_EQ(PassDraws(), 0);  // no countdown before it comes again
  EXPECT_EQ(game.bomby, -295);
  EXPECT_EQ(game.bombx, 300);
  EXPECT_EQ(game.strikes, 1);
}

TEST_F(MissileAndExtraLife, AShotMissileWaitsAboveTheWindowForANewCountdown) {
  struct Case {
    int bombtime, bomby;  // both stand at y 104 when the shot comes
  };
  for (const Case& c : {Case{-1, 100}, Case{10, 104}}) {
    SCOPED_TRACE(c.bombtime);
    NewPlay();
    game.bombtime = c.bombtime;
    game.bombx = 120;
    game.bomby = c.bomby;
    Shoot(130, 115);  // the shot covers x 116 to 146, y 100 to 123
    headless::ScriptRnd({25.9});
    EXPECT_EQ(PassDraws(), 1);
    EXPECT_EQ(game.bomby, -300);
    EXPECT_EQ(game.bombx, 120);
    EXPECT_EQ(game.bombtime, 25);
    EXPECT_EQ(game.strikes, 0);
    EXPECT_EQ(headless::SoundsPlayed(), std::vector<std::string>{kBoom});  // taken once, not per letter

    EXPECT_EQ(PassDraws(), 0);
    EXPECT_EQ(game.bombtime, 24);
    EXPECT_EQ(game.bomby, -300);
  }
}

TEST_F(MissileAndExtraLife, AShotExtraLifeTakesAStrikeBackWhateverTheStrikes) {
  for (const int strikes : {2, 1, 0}) {
    SCOPED_TRACE(strikes);
    NewPlay();
    game.strikes = strikes;
    ExtraLifeFalling(120, 100);  // at 102 when the shot comes
    Shoot(130, 115);
    headless::ScriptRnd({999.5});
    EXPECT_EQ(PassDraws(), 1);
    EXPECT_EQ(game.strikes, strikes - 1);
    EXPECT_EQ(game.oneupy, -300);
    EXPECT_EQ(game.oneupx, 120);
    EXPECT_EQ(game.oneuptime, 999);
    EXPECT_EQ(headless::SoundsPlayed(), std::vector<std::string>{kBoom});
  }
}

TEST_F(MissileAndExtraLife, OneShotTakesBothObjectsInOneTurnBeforeItsLetter) {
  // A wrong letter in the same turn shows that both were taken before its
  // strike: otherwise that strike would be the third and stop the letters.
  AskLetter(2, 6);
  PlaceLetters({100, 100, 100, 100}, {5, 6, 7, 8});
  game.strikes = 2;
  MissileFalling(175, 100);    // 104
  ExtraLifeFalling(180, 100);  // 102
  Shoot(200, 115);             // x 186 to 216: both objects and slot 1
  headless::ScriptRnd({39.5, 500});  // the missile's countdown is drawn first
  EXPECT_EQ(PassDraws(), 2);
  EXPECT_EQ(game.bomby, -300);
  EXPECT_EQ(game.oneupy, -300);
  EXPECT_EQ(game.bombtime, 39);
  EXPECT_EQ(game.oneuptime, 500);
  EXPECT_EQ(game.strikes, 2);
  EXPECT_EQ(game.decender, 3);
  EXPECT_EQ(headless::SoundsPlayed(),
            (std::vector<std::string>{kBoom, kBoom, "sounds/wrong.wav", SoundFile(6)}));
}

TEST_F(MissileAndExtraLife, TheExtraLifeIsTakenBeforeAWrongLetterInTheSameTurn) {
  AskLetter(2, 6);
  PlaceLetters({100, 100, 100, 100}, {5, 6, 7, 8});
  game.strikes = 2;
  ExtraLifeFalling(180, 100);  // x 180 to 199, just left of slot 1
  Shoot(200, 115);             // x 186 to 216: the extra life and slot 1, a wrong letter
  headless::ScriptRnd({700});
  game.PlayPass();
  EXPECT_EQ(game.strikes, 2);  // 2, 1, 2: never the third strike
  EXPECT_EQ(game.decender, 3);
  EXPECT_EQ(Slot(4).y, 103);   // the letters after the hit one still fall
  EXPECT_EQ(headless::SoundsPlayed(),
            (std::vector<std::string>{kBoom, "sounds/wrong.wav", SoundFile(6)}));
}

TEST_F(MissileAndExtraLife, AMissileShotInThePassItFallsPastTheBottomCostsNoStrike) {
  MissileFalling(120, 600);  // 604 after its fall
  Shoot(130, 599);           // y 584 to 607
  headless::ScriptRnd({30});
  game.PlayPass();
  EXPECT_EQ(game.bomby, -300);
  EXPECT_EQ(game.bombtime, 30);
  EXPECT_EQ(game.strikes, 0);
  EXPECT_EQ(headless::SoundsPlayed(), std::vector<std::string>{kBoom});
}

TEST_F(MissileAndExtraLife, ADueExtraLifeWaitsForTheFirstStrike) {
  for (const int strikes : {0, -1}) {
    SCOPED_TRACE(strikes);
    NewPlay();
    game.oneuptime = 1;
    game.strikes = strikes;
    for (int pass = 0; pass < 3; ++pass) {
      EXPECT_EQ(PassDraws(), 0);
      EXPECT_EQ(game.oneuptime, 0);
      EXPECT_EQ(game.oneupx, -100);
      EXPECT_EQ(game.oneupy, -100);
    }
    game.strikes = 1;
    headless::ScriptRnd({250});
    EXPECT_EQ(PassDraws(), 1);
    EXPECT_EQ(game.oneuptime, -1);
    EXPECT_EQ(game.oneupx, 250);
    EXPECT_EQ(game.oneupy, -97);
  }
}

TEST_F(MissileAndExtraLife, MissileThenExtraLifeLieOverLettersAndShotsAndUnderTheCrosshair) {
  Shoot(100, 300);
  game.PlayPass();
  const std::vector<headless::DrawCall> expected = {
      Picture("graphics/background.png", 0, 0),
      Picture(LetterFile(1), 200, 403), Picture("graphics/bomb.png", 86, 285, 1),
      Picture(LetterFile(2), 300, 403), Picture("graphics/bomb.png", 86, 285, 2),
      Picture(LetterFile(3), 400, 403), Picture("graphics/bomb.png", 86, 285, 3),
      Picture(LetterFile(4), 500, 403), Picture("graphics/bomb.png", 86, 285, 4),
      Picture("graphics/missile.png", 300, -400),  // drawn out of sight too
      Picture("graphics/1up.png", -100, -100),
      Picture("graphics/targeter.png", 71, 270),
  };
  const auto& drawn = headless::Drawn();
  ASSERT_GE(drawn.size(), expected.size());
  EXPECT_EQ(std::vector<headless::DrawCall>(drawn.begin(), drawn.begin() + 12), expected);
}

TEST_F(MissileAndExtraLife, AMissedExtraLifeComesBackLaterWithoutASound) {
  game.strikes = 1;
  ExtraLifeFalling(250, 598);
  EXPECT_EQ(PassDraws(), 0);
  EXPECT_EQ(game.oneupy, 600);  // not yet past

  headless::ScriptRnd({777});
  EXPECT_EQ(PassDraws(), 1);  // 602
  EXPECT_EQ(game.oneupy, -300);
  EXPECT_EQ(game.oneupx, 250);
  EXPECT_EQ(game.oneuptime, 777);
  EXPECT_EQ(game.strikes, 1);
  EXPECT_TRUE(headless::SoundsPlayed().empty());
  const auto& drawn = headless::Drawn();
  EXPECT_NE(std::find(drawn.begin(), drawn.end(), Picture("graphics/1up.png", 250, -300)),
            drawn.end());

  EXPECT_EQ(PassDraws(), 0);
  EXPECT_EQ(game.oneuptime, 776);
  EXPECT_EQ(game.oneupy, -300);
}

}  // namespace
