// What the document opener is handed: web addresses as they are, local
// documents as percent-encoded file addresses with their full path.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "document_address_test.h"
#include "headless.h"
#include "named_cases.h"
#include "platform.h"
#include "temp_folder.h"
#include "url.h"
#include "utf8_path.h"

namespace {

TEST_P(DocumentAddressTest, GivesTheOpenerOneSafeAddress) {
  const AddressCase& c = GetParam();
  // AddressCase comes with the fixture; each case compares DocumentAddress of its target and
  // working directory with the address the opener should get.
  EXPECT_EQ(DocumentAddress(c.target, c.workingDirectory), c.address);
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, DocumentAddressTest,
    testing::Values(
        AddressCase{"RelativeDocument", "help.html", "/home/player/Quorvane",
                    "file:///home/player/Quorvane/help.html"},
        AddressCase{"Spaces", "Learn_the_letters.html", "/opt/My Games/Quorvane",
                    "file:///opt/My%20Games/Quorvane/Learn_the_letters.html"},
        AddressCase{"Quotes", "help.html", "/srv/it's \"here\"",
                    "file:///srv/it%27s%20%22here%22/help.html"},
        AddressCase{"ShellSubstitution", "help.html", "/tmp/$(rm -rf ~)`id`",
                    "file:///tmp/%24%28rm%20-rf%20~%29%60id%60/help.html"},
        AddressCase{"PercentSign", "help.html", "/tmp/100%", "file:///tmp/100%25/help.html"},
        AddressCase{"ArabicLetters", "help.html", "/home/\xD9\x8A\xD9\x88\xD8\xB3\xD9\x81",
                    "file:///home/%D9%8A%D9%88%D8%B3%D9%81/help.html"},
        AddressCase{"AccentedLetter", "caf\xC3\xA9.html", "/home/a",
                    "file:///home/a/caf%C3%A9.html"},
        AddressCase{"SeparatorsOfWebAddresses", "a?b#c&d=e;f+g:h@i,j.html", "/x",
                    "file:///x/a%3Fb%23c%26d%3De%3Bf%2Bg%3Ah%40i%2Cj.html"},
        AddressCase{"UnreservedStayLiteral", "Az09-._~.html", "/x", "file:///x/Az09-._~.html"},
        AddressCase{"DotsResolved", "../docs/./help.html", "/home/a/game",
                    "file:///home/a/docs/help.html"},
        AddressCase{"AbsolutePathKeepsItsFolder", "/usr/share/doc/help.html", "/home/a",
                    "file:///usr/share/doc/help.html"},
        AddressCase{"WebAddressUnchanged", "http://quorvane.example.org/derozidodaz/", "/home/a",
                    "http://quorvane.example.org/derozidodaz/"},
        AddressCase{"SecureWebAddressUnchanged", "https://example.org/a b?c=%20", "/home/a",
                    "https://example.org/a b?c=%20"},
        AddressCase{"FileAddressUnchanged", "file:///home/a/help.html", "/x",
                    "file:///home/a/help.html"},
        AddressCase{"ColonInAFileName", "notes:2.html", "/x", "file:///x/notes%3A2.html"},
        AddressCase{"SchemeMustStartWithALetter", "1ab://x", "/x", "file:///x/1ab%3A/x"},
        AddressCase{"DriveColonStaysLiteral", "help.html", "C:/Program Files/Quorvane",
                    "file:///C:/Program%20Files/Quorvane/help.html"},
        AddressCase{"OnlyADrivesColonStaysLiteral", "help.html", "C:/a:b",
                    "file:///C:/a%3Ab/help.html"}),
    CaseName());

// OpenURL resolves documents in the working directory, which start-up makes
// the program's own folder.
class OpenUrlTest : public testing::Test {
 protected:
  void SetUp() override {
    headless::Reset();
    // The working directory is saved first, so TearDown can restore it and later tests run where
    // they began.
    previous_ = std::filesystem::current_path();
    std::filesystem::create_directory(program_);
    // OpenURL resolves names against the working directory, so the test moves into a folder whose
    // name holds a space and shell characters.
    std::filesystem::current_path(program_);
  }
  void TearDown() override { std::filesystem::current_path(previous_); }

  TempFolder folder_;
  // This initializer calls folder_.Path(), so folder_ must stay declared above program_;
  // reordering would let it run before folder_ is constructed.
  const std::filesystem::path program_ = folder_.Path() / "Quorvane $(game)";
  std::filesystem::path previous_;
};

TEST_F(OpenUrlTest, HandsOverAPresentDocumentByItsFullPath) {
  // WriteBytes takes a relative name, so the file is written into program_, the current directory.
  WriteBytes("help.html", {'<', 'p', '>'});
  OpenURL("help.html");
  // canonical resolves any links in the temporary path, the way the full path in the handed-over
  // address does.
  const std::string expected =
      DocumentAddress("help.html", GenericUtf8(std::filesystem::canonical(program_)));
  EXPECT_EQ(headless::Opened(), std::vector<std::string>{expected});
  // "Quorvane $(game)" must come out as "Quorvane%20%24%28game%29".
  EXPECT_TRUE(expected.ends_with("/Quorvane%20%24%28game%29/help.html")) << expected;
}

TEST_F(OpenUrlTest, MissingDocumentIsReportedAndNotHandedOver) {
  testing::internal::CaptureStderr();
  OpenURL("Learn_the_letters.html");
  const std::string report = testing::internal::GetCapturedStderr();
  EXPECT_TRUE(headless::Opened().empty());
  EXPECT_NE(report.find("Learn_the_letters.html"), std::string::npos) << report;
  // The missing document gives exactly one line on stderr, which names the file, and nothing is
  // handed to the opener.
  EXPECT_EQ(std::count(report.begin(), report.end(), '\n'), 1) << report;
}

TEST_F(OpenUrlTest, WebAddressIsHandedOverAsItIs) {
  // A web address is handed over without any check of a file on disk.
  OpenURL("http://quorvane.example.org/derozidodaz/");
  EXPECT_EQ(headless::Opened(),
            std::vector<std::string>{"http://quorvane.example.org/derozidodaz/"});
  // ClearLogs empties the opened list, as the next line checks.
  headless::ClearLogs();
  EXPECT_TRUE(headless::Opened().empty());
}

}  // namespace
