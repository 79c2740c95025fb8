/*
 * Tests of Prepare, which runs after Startup and takes its draws from the headless random source
 * in a fixed order: the missile's x, the asked slot, then a letter and a height for each of the
 * four slots. It truncates every draw toward zero, places the letters and plays the asked letter's
 * sound. The tests also check the fixed starting fields, that every fresh run poses the same first
 * question, and that a slot other than the asked one still counts as wrong when it shows the asked
 * letter.
 */
#include "game_test.h"

namespace {

using Preparation = GameTest;

TEST_F(Preparation, MakesTheFourLettersAndPosesTheFirstQuestionFromItsDrawsInOrder) {
  game.Startup();
  // The missile's x, the asked slot, then letter and height slot by slot.
  headless::ScriptRnd({250.7, 3.2, 5.9, -30.5, 12.0, -79.9, 7.0, -20.01, 5.0, -80.0});
  game.Prepare();
  // Ten scripted values give ten draws. With 3.2 as the asked slot, slot 3 draws 7.0, so
  // realanswer2 is 7 and sounds/7.ogg is the sound played.
  EXPECT_EQ(headless::RndCalls(), 10);

  EXPECT_EQ(game.bombx, 250);
  EXPECT_EQ(realanswer, 3);
  EXPECT_EQ(realanswer2, 7);
  ASSERT_EQ(fallingList.size(), 4u);
  const int heights[] = {-30, -79, -20, -80};
  const int numbers[] = {5, 12, 7, 5};  // the first question may repeat a letter
  for (int slot = 1; slot <= 4; ++slot) {
    SCOPED_TRACE(slot);
    EXPECT_EQ(Slot(slot).counter, slot);
    // The slots stand 100 apart from x 200, so slot 4 is at x 500.
    EXPECT_EQ(Slot(slot).x, 100 + 100 * slot);
    EXPECT_EQ(Slot(slot).y, heights[slot - 1]);
    EXPECT_EQ(Slot(slot).number, numbers[slot - 1]);
    EXPECT_EQ(Shown(slot), LetterFile(numbers[slot - 1]));
  }
  ASSERT_TRUE(dasoundfile);
  EXPECT_EQ(dasoundfile->name, "sounds/7.ogg");
  EXPECT_EQ(headless::SoundsPlayed(), std::vector<std::string>{"sounds/7.ogg"});

  EXPECT_EQ(game.decender, 3);
  EXPECT_EQ(game.bombtime, -2);
  EXPECT_EQ(game.oneuptime, -2);
  EXPECT_EQ(game.bomby, -400);
  EXPECT_EQ(game.oneupx, -100);
  EXPECT_EQ(game.oneupy, -100);
  EXPECT_EQ(game.oneup->name, "graphics/1up.png");
  EXPECT_EQ(game.bomb->name, "graphics/missile.png");
  EXPECT_EQ(game.wrong->name, "sounds/wrong.wav");
  EXPECT_TRUE(EntityList.empty());
  EXPECT_TRUE(headless::Drawn().empty());
  EXPECT_EQ(headless::FlipCount(), 0);
}

TEST_F(Preparation, EveryRunBeginsWithTheSameFirstQuestion) {
  const auto firstQuestion = [&] {
    headless::Reset();
    game.Startup();
    game.Prepare();
    // The values are laid out as bombx, realanswer and realanswer2, then a number and a y for each
    // slot, which is why the pair loop below starts at index 3.
    std::vector<int> seen = {game.bombx, realanswer, realanswer2};
    for (const auto& letter : fallingList) {
      seen.push_back(letter->number);
      seen.push_back(letter->y);
    }
    return seen;
  };
  const std::vector<int> first = firstQuestion();
  EXPECT_EQ(firstQuestion(), first);
  EXPECT_GE(first[0], 100);
  EXPECT_LE(first[0], 499);
  EXPECT_GE(first[1], 1);
  EXPECT_LE(first[1], 4);
  for (size_t i = 3; i < first.size(); i += 2) {
    EXPECT_GE(first[i], 1);
    EXPECT_LE(first[i], 27);
    EXPECT_GE(first[i + 1], -80);
    EXPECT_LE(first[i + 1], -20);
  }
}

TEST_F(Preparation, AnotherSlotShowingTheAskedLetterIsAWrongAnswer) {
  StartPlay({300, 2, 7, -30, 7, -30, 9, -30, 10, -30});
  EXPECT_EQ(Shown(1), Shown(2));
  // Slots 1 and 2 both hold letter 7, while slot 2 is the one asked.
  PlaceLetters({100, 100, 100, 100}, {7, 7, 9, 10});
  Shoot(240, 150);  // on slot 1, which shows the asked letter but is not the asked slot
  game.PlayPass();
  EXPECT_EQ(game.strikes, 1);
  EXPECT_EQ(game.score, 0);
}

}  // namespace
