/*
 * Tests the choice of letters for a new question and the per-pass fall of the four letters,
 * through GameTest's helpers and the headless logs of random draws, sounds and drawings. The
 * Newquestion cases script the random draws to check which letters are drawn again and how many
 * draws are made, or loop over hundreds of questions for each asked slot. The LetterStep cases
 * place letters near the bottom and run one PlayPass, checking where the bottom lies, which slot
 * costs a strike, and what a re-pose in the middle of a pass leaves drawn.
 */
#include "game_test.h"

namespace {

// A first question whose letters stand well inside the window.
const std::deque<double> kFirstQuestion = {300, 2, 5, -30, 6, -30, 7, -30, 8, -30};

using Newquestion_ = GameTest;

TEST_F(Newquestion_, DrawsAgainALetterThatIsAskedOrAlreadyGiven) {
  StartPlay(kFirstQuestion);
  AskLetter(4, 9);
  headless::ScriptRnd({
      -50, 9, 3,       // slot 1: its height; the asked letter is drawn again
      -60, 3, 9, 4,    // slot 2: slot 1's letter and the asked one are drawn again
      -70, 4, 3, 11,   // slot 3
      -80,             // slot 4, the asked slot, draws only its height
  });
  const int callsBefore = headless::RndCalls();
  Newquestion();
  // 3 + 4 + 4 + 1 = 12 scripted values, all used and no draw beyond them.
  EXPECT_EQ(headless::RndCalls() - callsBefore, 12);
  const std::vector<std::string> shown = {Shown(1), Shown(2), Shown(3), Shown(4)};
  // Slot 1 refuses 9 and takes 3; slot 2 refuses 3 and 9 and takes 4; slot 3 refuses 4 and 3 and
  // takes 11; slot 4 keeps the asked 9.
  EXPECT_EQ(shown, (std::vector<std::string>{LetterFile(3), LetterFile(4), LetterFile(11),
                                             LetterFile(9)}));
  EXPECT_EQ(Slot(1).y, -50);
  EXPECT_EQ(Slot(4).y, -80);
  // The asked letter's sound is the one kept and played, once.
  EXPECT_EQ(dasoundfile->name, SoundFile(9));
  EXPECT_EQ(headless::SoundsPlayed(), std::vector<std::string>{SoundFile(9)});
}

class NewquestionForEverySlot : public GameTest, public testing::WithParamInterface<int> {};

TEST_P(NewquestionForEverySlot, AlwaysGivesFourDifferentLettersWithTheAskedOneInItsSlot) {
  StartPlay(kFirstQuestion);
  const int asked = GetParam();
  for (int question = 0; question < 300; ++question) {
    // Letters 1 to 27 in turn, so each is asked about eleven times in each slot.
    const int letter = question % 27 + 1;
    AskLetter(asked, letter);
    Newquestion();
    std::set<std::string> different;
    for (int slot = 1; slot <= 4; ++slot) {
      different.insert(Shown(slot));
      // Every new height lies between -80 and -20.
      EXPECT_GE(Slot(slot).y, -80);
      EXPECT_LE(Slot(slot).y, -20);
    }
    ASSERT_EQ(different.size(), 4u) << "question " << question;
    ASSERT_EQ(Shown(asked), LetterFile(letter));
  }
}

INSTANTIATE_TEST_SUITE_P(AskedSlot, NewquestionForEverySlot, testing::Values(1, 2, 3, 4));

using LetterStep = GameTest;

TEST_F(LetterStep, ALetterAtExactly600IsStillInPlay) {
  StartPlay(kFirstQuestion);
  PlaceLetters({597, 0, 0, 0});
  // One fall of 3 brings 597 to exactly 600, which is not yet past the bottom: no sound.
  game.PlayPass();
  EXPECT_EQ(Slot(1).y, 600);
  EXPECT_TRUE(headless::SoundsPlayed().empty());
  game.PlayPass();
  EXPECT_LT(Slot(1).y, 0);  // past the bottom at 603: sent back up
  EXPECT_EQ(headless::SoundsPlayed(), (std::vector<std::string>{"sounds/boom.wav", SoundFile(6)}));
}

class BottomOfEachSlot : public GameTest, public testing::WithParamInterface<int> {};

TEST_P(BottomOfEachSlot, PosesTheSameQuestionAgainAndOnlyTheRightmostCostsAStrike) {
  const int slot = GetParam();
  StartPlay(kFirstQuestion);
  std::vector<int> heights = {0, 0, 0, 0};
  // 598 + 3 = 601, past the bottom within this pass.
  heights[slot - 1] = 598;
  PlaceLetters(heights);
  const int askedSlot = realanswer;
  const int askedLetter = realanswer2;
  game.PlayPass();
  // A letter falling out of slot 4 costs a strike; slots 1 to 3 do not.
  EXPECT_EQ(game.strikes, slot == 4 ? 1 : 0);
  EXPECT_EQ(realanswer, askedSlot);
  EXPECT_EQ(realanswer2, askedLetter);
  EXPECT_EQ(Shown(askedSlot), LetterFile(askedLetter));
  EXPECT_EQ(headless::SoundsPlayed(),
            (std::vector<std::string>{"sounds/boom.wav", SoundFile(askedLetter)}));
  // The re-pose sets heights of at most -20; slots walked after it then fall one step of 3.
  for (int other = 1; other <= 4; ++other) EXPECT_LE(Slot(other).y, -20 + 3);
}

INSTANTIATE_TEST_SUITE_P(Slot, BottomOfEachSlot, testing::Values(1, 2, 3, 4));

TEST_F(LetterStep, AtMostOneLetterFallsOutInAPass) {
  StartPlay(kFirstQuestion);
  // Slot 1 falls out first and re-poses; slot 3, already sent up, falls from its new height
  // instead: -20 + 3 = -17 at most.
  PlaceLetters({598, 0, 599, 0});
  game.PlayPass();
  EXPECT_EQ(headless::SoundsPlayed().size(), 2u);  // one boom, one question sound
  EXPECT_LE(Slot(3).y, -17);
}

TEST_F(LetterStep, ARePoseMidWalkLeavesEarlierLettersInTheOldPictureAndMovesTheLaterOnes) {
  StartPlay(kFirstQuestion);
  AskLetter(2, 6);
  PlaceLetters({100, 598, 200, 300}, {5, 6, 7, 8});
  headless::ScriptRnd({
      -25,          // the bottom rule's height for slot 2
      -31, 14,      // Newquestion: slot 1
      -32,          // slot 2, the asked one
      -33, 15,      // slot 3
      -34, 16,      // slot 4
  });
  game.PlayPass();
  const auto& drawn = headless::Drawn();
  ASSERT_GE(drawn.size(), 5u);
  // Slots 1 and 2 are drawn at their fallen heights (103 and 601) with the old letters, before the
  // re-pose.
  EXPECT_EQ(drawn[1], Picture(LetterFile(5), 200, 103));
  EXPECT_EQ(drawn[2], Picture(LetterFile(6), 300, 601));
  // Slots 3 and 4 are walked after it: new letters, heights -33 + 3 and -34 + 3.
  EXPECT_EQ(drawn[3], Picture(LetterFile(15), 400, -30));
  EXPECT_EQ(drawn[4], Picture(LetterFile(16), 500, -31));
  // The letters already walked keep their new heights unmoved until the next pass.
  EXPECT_EQ(Slot(1).y, -31);
  EXPECT_EQ(Slot(2).y, -32);
  EXPECT_EQ(Slot(3).y, -30);
  EXPECT_EQ(Slot(4).y, -31);
  EXPECT_EQ(Shown(1), LetterFile(14));
}

}  // namespace
