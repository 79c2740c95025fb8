// The desktop's document opener as the real program reaches it. A stand-in
// xdg-open, first on PATH, writes down what it is given and then takes its
// time, as a browser starting up does.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "fixture_files.h"
#include "platform.h"
#include "url.h"

namespace {

using Clock = std::chrono::steady_clock;

class DocumentOpener : public testing::Test {
 protected:
  void SetUp() override {
    folder_ = FreshFolder("quorvane-opener");
    const std::filesystem::path bin = folder_ / "bin";
    std::filesystem::create_directories(bin);
    std::ofstream(bin / "xdg-open")
        << "#!/bin/sh\n"
           "{ echo \"$#\"; for a in \"$@\"; do echo \"$a\"; done; } >> '"
        << Log().string() << "'\nexec >/dev/null 2>&1\nsleep 3\n";
    std::filesystem::permissions(bin / "xdg-open", std::filesystem::perms::owner_all);
    path_ = std::getenv("PATH");
    setenv("PATH", (bin.string() + ":" + path_).c_str(), 1);

    // A game folder whose name a shell would take apart.
    game_ = folder_ / "game's \"folder\" $(true) 100%";
    std::filesystem::create_directories(game_);
    std::ofstream(game_ / "help.html") << "<p>help</p>\n";
    working_ = std::filesystem::current_path();
    std::filesystem::current_path(game_);
  }
  void TearDown() override {
    std::filesystem::current_path(working_);
    setenv("PATH", path_.c_str(), 1);
    std::filesystem::remove_all(folder_);
  }
  std::filesystem::path Log() const { return folder_ / "opened.log"; }

  // What the opener was given, each call as its argument count and then
  // its arguments, once it has written `lines` lines.
  std::vector<std::string> Opened(size_t lines) const {
    std::vector<std::string> read;
    for (auto deadline = Clock::now() + std::chrono::seconds(5); Clock::now() < deadline;) {
      read.clear();
      std::ifstream log(Log());
      for (std::string line; std::getline(log, line);) read.push_back(line);
      if (read.size() >= lines) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return read;
  }

  std::filesystem::path folder_;
  std::filesystem::path game_;
  std::filesystem::path working_;
  std::string path_;
};

TEST_F(DocumentOpener, LocalDocumentGoesAsOneFileAddress) {
  EXPECT_EQ(OpenURL("help.html"), 1);
  const std::string address = DocumentAddress("help.html", game_.string());
  EXPECT_EQ(Opened(2), (std::vector<std::string>{"1", address}));
  EXPECT_EQ(address.rfind("file:///", 0), 0u);
}

TEST_F(DocumentOpener, WebAddressGoesUnchanged) {
  EXPECT_EQ(OpenURL("http://quorvane.example.org/derozidodaz/"), 1);
  EXPECT_EQ(Opened(2), (std::vector<std::string>{"1", "http://quorvane.example.org/derozidodaz/"}));
}

TEST_F(DocumentOpener, ReturnsAtOnceAndLeavesNoChildBehind) {
  const auto started = Clock::now();
  OpenURL("help.html");
  EXPECT_LT(Clock::now() - started, std::chrono::seconds(1)) << "the opener takes 3 s";
  Opened(2);
  errno = 0;
  EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1) << "a child is left to wait for";
  EXPECT_EQ(errno, ECHILD);
}

TEST_F(DocumentOpener, MissingLocalDocumentIsNotHandedOver) {
  EXPECT_EQ(OpenURL("Learn_the_letters.html"), 0);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_FALSE(std::filesystem::exists(Log()));
}

}  // namespace
