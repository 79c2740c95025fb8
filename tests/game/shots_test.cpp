/*
 * Tests of shooting during play. A mouse press between passes fires one shot, whose explosion
 * strip is drawn at the pointer less 14 in x and 15 in y, one frame after each letter, and the
 * shot is gone on the next pass. A hit is judged by slot, not by letter: the asked slot scores,
 * plays the boom and poses a new question from scripted draws, while any other slot costs a strike
 * and replays the asked letter's sound. Scores of 10, 20, 30 and 40 raise the descent speed, and
 * the third strike stops the letters.
 */
#include "game_test.h"

namespace {

// Missile x 300, slot 2 asked, and letters 5 to 8 all at height -30, in the order Prepare draws
// them.
const std::deque<double> kFirstQuestion = {300, 2, 5, -30, 6, -30, 7, -30, 8, -30};

using Shots = GameTest;

std::vector<headless::DrawCall> ExplosionFrames(const std::vector<headless::DrawCall>& drawn) {
  std::vector<headless::DrawCall> frames;
  for (const auto& call : drawn) {
    // Keeps only the draws of the explosion strip, so a test can count its frames apart from the
    // letters and the HUD.
    if (call.what == "graphics/bomb.png") frames.push_back(call);
  }
  return frames;
}

TEST_F(Shots, AShotShowsFramesOneToFourAfterEachLetterAndIsGoneTheNextPass) {
  StartPlay(kFirstQuestion);
  PlaceLetters({400, 400, 400, 400});  // far below the shot
  Shoot(100, 100);
  game.PlayPass();
  const auto& drawn = headless::Drawn();
  // Letters placed at 400 are drawn at 403 after one descent of 3, and the shot at 100,100 is
  // drawn at 86,85.
  const std::vector<headless::DrawCall> expected = {
      Picture("graphics/background.png", 0, 0),
      Picture(LetterFile(1), 200, 403), Picture("graphics/bomb.png", 86, 85, 1),
      Picture(LetterFile(2), 300, 403), Picture("graphics/bomb.png", 86, 85, 2),
      Picture(LetterFile(3), 400, 403), Picture("graphics/bomb.png", 86, 85, 3),
      Picture(LetterFile(4), 500, 403), Picture("graphics/bomb.png", 86, 85, 4),
  };
  ASSERT_GE(drawn.size(), expected.size());
  // Only the first nine calls are compared, because the missile, the crosshair and the HUD follow
  // them.
  EXPECT_EQ(std::vector<headless::DrawCall>(drawn.begin(), drawn.begin() + 9), expected);

  game.PlayPass();
  EXPECT_TRUE(ExplosionFrames(headless::Drawn()).empty());
  EXPECT_TRUE(EntityList.empty());
}

TEST_F(Shots, SeveralPressesBetweenTwoPassesFireOneShot) {
  StartPlay(kFirstQuestion);
  PlaceLetters({400, 400, 400, 400});
  Shoot(100, 100, 3);
  game.PlayPass();
  EXPECT_EQ(EntityList.size(), 1u);
  EXPECT_EQ(ExplosionFrames(headless::Drawn()).size(), 4u);
  game.PlayPass();  // the presses were used up by the first pass
  EXPECT_TRUE(ExplosionFrames(headless::Drawn()).empty());
}

TEST_F(Shots, APointerAtX14OrLessFiresNothingAndAt15TheShotIsLive) {
  struct Case {
    int pointerX;
    size_t frames;
  };
  for (const Case& c : {Case{-5, 0}, Case{0, 0}, Case{14, 0}, Case{15, 4}, Case{599, 4}}) {
    SCOPED_TRACE(c.pointerX);
    StartPlay(kFirstQuestion);
    PlaceLetters({400, 400, 400, 400});
    Shoot(c.pointerX, 100);
    game.PlayPass();
    const auto frames = ExplosionFrames(headless::Drawn());
    ASSERT_EQ(frames.size(), c.frames);
    if (!frames.empty()) {
      // A pointer at 15 puts the frame at x 1; every case with no frames has a pointer at x 14 or
      // less.
      EXPECT_EQ(frames[0].x, c.pointerX - 14);
    }
    EXPECT_EQ(game.score + game.strikes, 0);
  }
}

TEST_F(Shots, ACorrectHitPraisesScoresAndPosesANewQuestion) {
  StartPlay(kFirstQuestion);
  AskLetter(2, 6);
  PlaceLetters({100, 100, 100, 100}, {5, 6, 7, 8});
  Shoot(330, 150);  // the shot covers x 316 to 346: the asked slot only
  headless::ScriptRnd({3, 20,                         // the new asked slot and letter
                       -40, 1, -41, 2, -42, -43, 4});  // Newquestion
  game.PlayPass();
  EXPECT_EQ(game.score, 1);
  EXPECT_EQ(game.strikes, 0);
  EXPECT_EQ(realanswer, 3);
  EXPECT_EQ(realanswer2, 20);
  EXPECT_EQ(Shown(3), LetterFile(20));
  EXPECT_EQ(headless::SoundsPlayed(), (std::vector<std::string>{"sounds/boom.wav", SoundFile(20)}));
  const auto& drawn = headless::Drawn();
  const auto praise = std::find(drawn.begin(), drawn.end(), Text("Gooooood", 316, 135));
  ASSERT_NE(praise, drawn.end());
  // The praise text is drawn right after the shot's second frame, at the same place, 316,135.
  EXPECT_EQ(*std::prev(praise), Picture("graphics/bomb.png", 316, 135, 2));
  EXPECT_EQ(drawn.back(), Text("Strikes: 0", 200, 0));
  // The HUD ends with score, highscore and strikes, so the score is three calls from the end.
  EXPECT_EQ(drawn[drawn.size() - 3], Text("Score: 1", 300, 0));  // the new score in the same pass
}

TEST_F(Shots, AWrongHitPlaysTheWrongSoundWithTheQuestionAndCostsAStrike) {
  StartPlay(kFirstQuestion);
  AskLetter(1, 5);
  PlaceLetters({100, 100, 100, 100}, {5, 6, 7, 8});
  Shoot(330, 150);
  const int callsBefore = headless::RndCalls();
  game.PlayPass();
  EXPECT_EQ(game.strikes, 1);
  EXPECT_EQ(game.score, 0);
  // A wrong hit leaves the speed at its starting 3 and takes nothing new from the random source.
  EXPECT_EQ(game.decender, 3);
  EXPECT_EQ(realanswer, 1);
  EXPECT_EQ(headless::RndCalls(), callsBefore);  // the question stays
  EXPECT_EQ(headless::SoundsPlayed(), (std::vector<std::string>{"sounds/wrong.wav", SoundFile(5)}));
}

TEST_F(Shots, OneShotOnTwoWrongLettersCostsTwoStrikes) {
  StartPlay(kFirstQuestion);
  AskLetter(3, 7);
  PlaceLetters({100, 100, 100, 100}, {5, 6, 7, 8});
  Shoot(284, 150);  // the shot covers x 270 to 300: the edges of slots 1 and 2
  game.PlayPass();
  EXPECT_EQ(game.strikes, 2);
  // Each wrong slot gives its own pair: the wrong sound, then the asked letter's sound.
  EXPECT_EQ(headless::SoundsPlayed(), (std::vector<std::string>{"sounds/wrong.wav", SoundFile(7),
                                                                "sounds/wrong.wav", SoundFile(7)}));
}

TEST_F(Shots, AShotNearTheTopCanScoreTwiceInOnePass) {
  StartPlay(kFirstQuestion);
  AskLetter(1, 5);
  PlaceLetters({-40, 300, 300, 300}, {5, 6, 7, 8});
  Shoot(284, 20);  // the shot covers x 270 to 300, y 5 to 28
  headless::ScriptRnd({2, 9,                            // the next question: slot 2, letter 9
                       -50, 3, -30, -40, 4, -60, 10,    // Newquestion: slot 2 comes down at -30
                       1, 11, -50, -50, 3, -50, 4, -50, 10});  // and the second hit's question
  // Both hits fall in one pass. The first poses slot 2 with letter 9, and the second poses slot 1
  // with letter 11, so the score reaches 2.
  game.PlayPass();
  EXPECT_EQ(game.score, 2);
  EXPECT_EQ(realanswer, 1);
  EXPECT_EQ(realanswer2, 11);
}

TEST_F(Shots, SpeedRisesAtTheScoresOf10To40AndNowhereElse) {
  struct Case {
    int scoreBefore;
    int decenderBefore;
    int decenderAfter;
  };
  // Each case scores once by hitting slot 4. Going from 9, 19, 29 or 39 raises the speed by one,
  // while 8, 10 and 40 leave it unchanged, so a score going from 40 to 41 stays at speed 7.
  for (const Case& c : {Case{8, 3, 3}, Case{9, 3, 4}, Case{10, 4, 4}, Case{19, 4, 5},
                        Case{29, 5, 6}, Case{39, 6, 7}, Case{40, 7, 7}}) {
    SCOPED_TRACE(c.scoreBefore);
    StartPlay(kFirstQuestion);
    AskLetter(4, 8);
    PlaceLetters({300, 300, 300, 100}, {5, 6, 7, 8});
    game.score = c.scoreBefore;
    game.decender = c.decenderBefore;
    // x 530 covers 516 to 546, which lies inside slot 4 at x 500, the asked slot.
    Shoot(530, 150);
    game.PlayPass();
    EXPECT_EQ(game.score, c.scoreBefore + 1);
    EXPECT_EQ(game.decender, c.decenderAfter);
  }
}

TEST_F(Shots, TheThirdStrikeStopsTheLettersAfterTheHitOne) {
  StartPlay(kFirstQuestion);
  AskLetter(4, 8);
  PlaceLetters({100, 200, 200, 200}, {5, 6, 7, 8});
  game.strikes = 2;
  Shoot(240, 150);  // slot 1, a wrong letter
  // The game-over screen follows in the same pass; close the window there.
  headless::OnWait([] { headless::RequestClose(); });
  EXPECT_THROW(game.PlayPass(), headless::ProgramEnded);
  EXPECT_EQ(game.strikes, 3);
  EXPECT_EQ(game.decender, 0);
  // Slot 1 moved from 100 to 103 before it was hit. The slots after it stay at 200 because the
  // speed is 0 once the third strike lands.
  EXPECT_EQ(Slot(1).y, 103);
  EXPECT_EQ(Slot(2).y, 200);
  EXPECT_EQ(Slot(3).y, 200);
  EXPECT_EQ(Slot(4).y, 200);
}

TEST_F(Shots, ManyShotsLeaveNothingBehind) {
  StartPlay(kFirstQuestion);
  PlaceLetters({400, 400, 400, 400});
  for (int shot = 0; shot < 50; ++shot) {
    // The letters are put back far below on every pass, so that no shot ever hits one.
    PlaceLetters({400, 400, 400, 400});
    Shoot(100, 100);
    game.PlayPass();
  }
  EXPECT_EQ(EntityList.size(), 1u);  // only the shot of the last pass
}

}  // namespace
