#include "game_test.h"

namespace {

const std::deque<double> kFirstQuestion = {300, 2, 5, -30, 6, -30, 7, -30, 8, -30};

class HighScore : public GameTest {
 protected:
  static void WriteRecordFile(std::vector<unsigned char> bytes) {
    std::ofstream("highscore.dat", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  static std::vector<unsigned char> RecordFile() {
    std::ifstream in("highscore.dat", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  // A pass with the letters out of every shot's way.
  void QuietPass() {
    PlaceLetters({300, 300, 300, 300});
    game.PlayPass();
  }
};

TEST_F(HighScore, TheStoredRecordIsReadBeforePlayAndShownFromTheFirstPass) {
  WriteRecordFile({0x2C, 0x01, 0xAA});
  StartPlay(kFirstQuestion);
  EXPECT_EQ(game.highscore, 300);
  QuietPass();
  EXPECT_EQ(headless::Drawn()[headless::Drawn().size() - 2], Text("HighScore: 300", 400, 0));
}

TEST_F(HighScore, AMissingOrShortFileReadsAsARecordOf0) {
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
  EXPECT_EQ(RecordFile(), (std::vector<unsigned char>{0, 0, 'a', 'b', 'c'}));
  EXPECT_EQ(game.highscore, 300);  // the record in memory stays, and the HUD shows it
  EXPECT_EQ(headless::Drawn()[headless::Drawn().size() - 2], Text("HighScore: 300", 400, 0));
  EXPECT_EQ(game.timetowrite, 0);

  game.score = 70000;  // the file keeps the low 16 bits
  QuietPass();
  EXPECT_EQ(RecordFile(), (std::vector<unsigned char>{0x70, 0x11, 'a', 'b', 'c'}));

  headless::SetKey(90, false);
  game.score = 7;
  QuietPass();
  EXPECT_EQ(RecordFile(), (std::vector<unsigned char>{0x70, 0x11, 'a', 'b', 'c'}));
}

TEST_F(HighScore, TheRecordFollowsTheScoreUpwardAtTheEndOfEachPass) {
  WriteRecordFile({10, 0});
  StartPlay(kFirstQuestion);
  game.score = 10;  // equal is not a record
  QuietPass();
  EXPECT_EQ(game.highscore, 10);
  EXPECT_EQ(game.timetowrite, 0);

  game.score = 11;
  QuietPass();
  EXPECT_EQ(game.highscore, 11);
  EXPECT_EQ(game.timetowrite, 1);
  // The HUD of that pass was drawn before the record step.
  EXPECT_EQ(headless::Drawn()[headless::Drawn().size() - 2], Text("HighScore: 10", 400, 0));
  QuietPass();
  EXPECT_EQ(headless::Drawn()[headless::Drawn().size() - 2], Text("HighScore: 11", 400, 0));
}

TEST_F(HighScore, TheEndOfARunWithARecordSavesItAndOtherwiseLeavesTheFileAlone) {
  WriteRecordFile({10, 0, 'x'});
  StartPlay(kFirstQuestion);
  const auto untouched = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
  std::filesystem::last_write_time("highscore.dat", untouched);
  game.score = 9;
  QuietPass();
  game.EndOfRun();
  EXPECT_EQ(std::filesystem::last_write_time("highscore.dat"), untouched);

  game.score = 12;
  QuietPass();  // a record
  game.score = 3;  // and a lower score since, as in another game
  QuietPass();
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
    game.timetowrite = 1;
    write.write(game);
    EXPECT_EQ(RecordFile(), (std::vector<unsigned char>{2, 1}));
  }
}

TEST_F(HighScore, AWholeRunSavesItsRecordWhenTheWindowCloses) {
  WriteRecordFile({0, 0});
  int waits = 0;
  headless::MoveMouse(150, 25);  // on the start button
  headless::PressMouse(1);
  headless::OnWait([&] {
    ++waits;
    if (waits == 1) {  // the first play pass: aim at the asked letter where it comes next
      const stuff& asked = Slot(realanswer);
      Shoot(asked.x + 40, asked.y + 3 + 40);
    }
    if (waits == 3) headless::RequestClose();  // the second pass has scored
  });
  game.Run();
  EXPECT_EQ(game.score, 1);
  EXPECT_EQ(RecordFile(), (std::vector<unsigned char>{1, 0}));
}

}  // namespace
