/*
 * Checks how the game keeps its best score in highscore.dat: the first two bytes hold the record
 * low byte first, and any bytes after them are left as they are. Each case writes the file, starts
 * play with a scripted first question, then runs passes and the end of a run, and checks the
 * bytes, the record in memory and the HUD text. Holding key 90 (Z) writes the score of every pass.
 * A record is noted at the end of a pass and saved by the end of the run.
 */
#include <map>

#include "game_test.h"

namespace {

// Draws for StartPlay: missile at x 300, slot 2 asked, then letters 5 to 8, each at height -30.
const std::deque<double> kFirstQuestion = {300, 2, 5, -30, 6, -30, 7, -30, 8, -30};

class HighScore : public GameTest {
 protected:
  // A pass with the letters out of every shot's way.
  void QuietPass() {
    // Letters at height 300 keep the pass from scoring or striking, so only the record logic acts.
    PlaceLetters({300, 300, 300, 300});
    game.PlayPass();
  }
};

TEST_F(HighScore, TheStoredRecordIsReadBeforePlayAndShownFromTheFirstPass) {
  // 0x2C + 0x01 * 256 = 300; the third byte is never read.
  WriteRecordFile({0x2C, 0x01, 0xAA});
  StartPlay(kFirstQuestion);
  EXPECT_EQ(game.highscore, 300);
  QuietPass();
  // The high score text is the second-to-last draw of a pass.
  EXPECT_EQ(headless::Drawn()[headless::Drawn().size() - 2], Text("HighScore: 300", 400, 0));
}

TEST_F(HighScore, AMissingOrShortFileReadsAsARecordOf0) {
  // An empty file or a single byte cannot hold the two-byte record.
  const std::vector<std::vector<unsigned char>> shortFiles = {{}, {0x2C}};
  for (const auto& bytes : shortFiles) {
    WriteRecordFile(bytes);
    StartPlay(kFirstQuestion);
    EXPECT_EQ(game.highscore, 0) << bytes.size() << " bytes";
  }
  std::filesystem::remove("highscore.dat");
  StartPlay(kFirstQuestion);
  EXPECT_EQ(game.highscore, 0);
}

TEST_F(HighScore, HoldingZWritesTheScoreOfEveryPassAndKeepsTheRestOfTheFile) {
  WriteRecordFile({0x2C, 0x01, 'a', 'b', 'c'});
  StartPlay(kFirstQuestion);
  headless::SetKey(90, true);
  QuietPass();
  // Z writes the current score, 0, and keeps the bytes after the first two.
  EXPECT_EQ(RecordFile(), (std::vector<unsigned char>{0, 0, 'a', 'b', 'c'}));
  EXPECT_EQ(game.highscore, 300);  // the record in memory stays, and the HUD shows it
  EXPECT_EQ(headless::Drawn()[headless::Drawn().size() - 2], Text("HighScore: 300", 400, 0));
  // Writing by Z leaves no save pending.
  EXPECT_EQ(game.timetowrite, 0);

  game.score = 300;
  QuietPass();
  EXPECT_EQ(RecordFile(), (std::vector<unsigned char>{0x2C, 0x01, 'a', 'b', 'c'}));

  headless::SetKey(90, false);
  game.score = 7;
  QuietPass();
  EXPECT_EQ(RecordFile(), (std::vector<unsigned char>{0x2C, 0x01, 'a', 'b', 'c'}));
}

TEST_F(HighScore, TheRecordFollowsTheScoreUpwardAtTheEndOfEachPass) {
  WriteRecordFile({10, 0});
  StartPlay(kFirstQuestion);
  // The record only moves when the score is strictly higher.
  game.score = 10;  // equal is not a record
  QuietPass();
  EXPECT_EQ(game.highscore, 10);
  EXPECT_EQ(game.timetowrite, 0);

  game.score = 11;
  QuietPass();
  EXPECT_EQ(game.highscore, 11);
  // A new record sets timetowrite, so the end of the run saves it.
  EXPECT_EQ(game.timetowrite, 1);
  // The HUD of that pass was drawn before the record step.
  EXPECT_EQ(headless::Drawn()[headless::Drawn().size() - 2], Text("HighScore: 10", 400, 0));
  QuietPass();
  EXPECT_EQ(headless::Drawn()[headless::Drawn().size() - 2], Text("HighScore: 11", 400, 0));
}

TEST_F(HighScore, TheEndOfARunWithARecordSavesItAndOtherwiseLeavesTheFileAlone) {
  WriteRecordFile({10, 0, 'x'});
  StartPlay(kFirstQuestion);
  {
    // OpenWatch counts openings of the file: with no new record the end of the run must not even
    // open it.
    OpenWatch watch("highscore.dat");
    game.score = 9;
    QuietPass();
    game.EndOfRun();
    EXPECT_EQ(watch.Openings(), 0);
  }

  game.score = 12;
  QuietPass();  // a record
  game.score = 3;  // and a lower score since, as in another game
  QuietPass();
  // The save writes the record, 12, not the later score of 3.
  game.EndOfRun();
  EXPECT_EQ(RecordFile(), (std::vector<unsigned char>{12, 0, 'x'}));
}

TEST_F(HighScore, AMissingFileIsMadeAgainByTheFirstWrite) {
  struct Write {
    const char* name;
    std::function<void(MainProgram&)> write;
  };
  const std::vector<Write> writes = {
      {"holding Z", [](MainProgram& program) {
         headless::SetKey(90, true);
         program.PlayPass();
         headless::SetKey(90, false);
       }},
      {"the end of a run with a record", [](MainProgram& program) { program.EndOfRun(); }},
  };
  for (const Write& write : writes) {
    SCOPED_TRACE(write.name);
    std::filesystem::remove("highscore.dat");
    StartPlay(kFirstQuestion);
    PlaceLetters({300, 300, 300, 300});
    game.score = 258;
    game.highscore = 258;
    // The record and a pending save are set by hand, so each write path runs without any scoring.
    game.timetowrite = 1;
    write.write(game);
    // 258 = 2 + 1 * 256, low byte first.
    EXPECT_EQ(RecordFile(), (std::vector<unsigned char>{2, 1}));
  }
}

struct BigScore {
  int score;
  std::vector<unsigned char> bytes;
};

// Each row pairs a score with the two bytes it must be stored as.
class ScoresPastSixteenBits : public HighScore, public testing::WithParamInterface<BigScore> {};

// A score the file cannot hold is kept as the highest it can: its low 16 bits
// would read back as a small record, 65536 as 0.
TEST_P(ScoresPastSixteenBits, AreWrittenAsTheHighestShortByZAndByTheSave) {
  const BigScore& big = GetParam();
  WriteRecordFile({0, 0, 't'});
  StartPlay(kFirstQuestion);
  game.score = big.score;
  headless::SetKey(90, true);
  QuietPass();
  headless::SetKey(90, false);
  std::vector<unsigned char> expected = big.bytes;
  expected.push_back('t');
  EXPECT_EQ(RecordFile(), expected) << "holding Z";

  WriteRecordFile({0, 0, 't'});
  // The file is reset first, so only the record step of this pass and the save can write the
  // clamped bytes.
  QuietPass();  // the record step takes the score in
  game.EndOfRun();
  EXPECT_EQ(RecordFile(), expected) << "the save";
}

INSTANTIATE_TEST_SUITE_P(Scores, ScoresPastSixteenBits,
                         testing::Values(BigScore{65534, {0xFE, 0xFF}}, BigScore{65535, {0xFF, 0xFF}},
                                         BigScore{65536, {0xFF, 0xFF}}, BigScore{70000, {0xFF, 0xFF}}),
                         [](const testing::TestParamInfo<BigScore>& row) {
                           // Names each case after its score.
                           return std::to_string(row.param.score);
                         });

// A folder in the file's place cannot be written by anyone, root included.
TEST_F(HighScore, AFileThatCannotBeWrittenIsNamedOnceAndPlayGoesOn) {
  WriteRecordFile({5, 0});
  StartPlay(kFirstQuestion);
  // A folder takes the file's place after the record was read, so only the writes fail.
  std::filesystem::remove("highscore.dat");
  std::filesystem::create_directory("highscore.dat");
  // Snapshots every path under the game folder with its contents, to show the failed writes change
  // nothing.
  const auto everyFile = [] {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(".")) {
      if (entry.is_directory()) {
        files[entry.path().string()] = "a folder";
        continue;
      }
      std::ifstream in(entry.path(), std::ios::binary);
      files[entry.path().string()] = {std::istreambuf_iterator<char>(in), {}};
    }
    return files;
  };
  const auto before = everyFile();

  testing::internal::CaptureStderr();
  headless::SetKey(90, true);
  QuietPass();
  QuietPass();
  headless::SetKey(90, false);
  game.score = 6;
  QuietPass();
  game.EndOfRun();
  // Two Z passes and a save fail, yet the message appears once.
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "Tessarind_mo: cannot write highscore.dat: " +
                WhyAFolderCannotBeWritten("highscore.dat") + "\n");
  EXPECT_EQ(game.highscore, 6);
  // All three passes still finished and showed a frame.
  EXPECT_EQ(headless::FlipCount(), 3);
  EXPECT_EQ(everyFile(), before);
}

TEST_F(HighScore, AWholeRunSavesItsRecordWhenTheWindowCloses) {
  WriteRecordFile({0, 0});
  int waits = 0;
  // Clicking the start button leads Run into play.
  headless::MoveMouse(150, 25);  // on the start button
  headless::PressMouse(1);
  headless::OnWait([&] {
    ++waits;
    if (waits == 1) {  // the first play pass: aim at the asked letter where it comes next
      const stuff& asked = Slot(realanswer);
      // The +3 aims at where the letter stands after its next fall.
      Shoot(asked.x + 40, asked.y + 3 + 40);
    }
    // Closing the window ends Run, which saves the record of 1.
    if (waits == 3) headless::RequestClose();  // the second pass has scored
  });
  game.Run();
  EXPECT_EQ(game.score, 1);
  EXPECT_EQ(RecordFile(), (std::vector<unsigned char>{1, 0}));
}

}  // namespace
