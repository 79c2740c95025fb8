// The file operations behind "highscore.dat": unsigned little-endian shorts,
// written in place, never creating or truncating a file.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "files.h"
#include "named_cases.h"
#include "platform.h"
#include "temp_folder.h"

namespace {

using Bytes = std::vector<uint8_t>;

class FilesTest : public testing::Test {
 protected:
  // Writes the given bytes to path_ and returns path_, so one call can both set up the file and
  // hand its name to OpenFile or ReadFile. An empty Bytes still leaves an existing, empty file.
  std::string Holding(const Bytes& bytes) {
    WriteBytes(path_, bytes);
    return path_;
  }
  // Lets the folder be removed after a test that took permissions away.
  ~FilesTest() override {
    // The error_code overload keeps a test that never made the file from throwing out of a
    // destructor.
    std::error_code ignored;
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ignored);
  }

  // Declared before path_, so it is built first: path_'s initializer asks it for the file's name.
  TempFolder folder_;
  const std::string path_ = folder_.File("highscore.dat");
};

struct ReadCase {
  const char* name;
  Bytes file;
  // The size of this list sets how many reads the test makes, so a case lists one 0 beyond the
  // file's shorts to check a read past the end.
  std::vector<int> shorts;  // what successive ReadShort calls give
};

class ReadShortTest : public FilesTest, public testing::WithParamInterface<ReadCase> {};

TEST_P(ReadShortTest, ReadsUnsignedLittleEndianAndZeroPastTheEnd) {
  const ReadCase& c = GetParam();
  const TStream stream = ReadFile(Holding(c.file));
  ASSERT_NE(stream, nullptr);
  std::vector<int> shorts;
  // Reads exactly c.shorts.size() times. For "Successive", the four bytes give 1, then 2, then 0
  // once nothing is left.
  for (size_t i = 0; i < c.shorts.size(); ++i) shorts.push_back(ReadShort(stream));
  CloseFile(stream);
  EXPECT_EQ(shorts, c.shorts);
}

// 0xFF 0xFF must give 65535, not -1, so the value is unsigned. 0x34 then 0x12 gives 0x1234, so the
// first byte is the low one. A lone byte at the end is not half a short: {0x07, 0x00, 0x09} gives
// 7 and then 0.
INSTANTIATE_TEST_SUITE_P(
    Files, ReadShortTest,
    testing::Values(ReadCase{"HighestIsUnsigned", {0xFF, 0xFF}, {65535, 0}},
                    ReadCase{"LowByteFirst", {0x34, 0x12}, {0x1234}},
                    ReadCase{"TopBitSet", {0x00, 0x80}, {32768}},
                    ReadCase{"Successive", {0x01, 0x00, 0x02, 0x00}, {1, 2, 0}},
                    ReadCase{"OddByteLeftOver", {0x07, 0x00, 0x09}, {7, 0}},
                    ReadCase{"OneByteFile", {0x2A}, {0}},
                    ReadCase{"EmptyFile", {}, {0}}),
    CaseName());

struct WriteCase {
  const char* name;
  int value;
  Bytes written;
};

class WriteShortTest : public FilesTest, public testing::WithParamInterface<WriteCase> {};

// The file's other bytes stay as they were and its length does not change.
TEST_P(WriteShortTest, WritesTheLowSixteenBitsInPlace) {
  const WriteCase& c = GetParam();
  // Five bytes, opened to read and write. Only 0xAA 0xBB should change, and 3, 4, 5 must survive,
  // which shows the write neither truncates nor grows the file.
  const TStream stream = OpenFile(Holding({0xAA, 0xBB, 3, 4, 5}), 1, 1);
  ASSERT_NE(stream, nullptr);
  WriteShort(stream, c.value);
  CloseFile(stream);
  // Only c.written[0] and c.written[1] are used, so every case lists exactly two bytes.
  EXPECT_EQ(ReadBytes(path_), (Bytes{c.written[0], c.written[1], 3, 4, 5}));
}

// Worked values: 300 = 0x012C gives 0x2C, 0x01. 70000 = 0x11170 keeps its low 16 bits 0x1170,
// giving 0x70, 0x11. -300 as a 16-bit two's complement is 0xFED4, giving 0xD4, 0xFE.
INSTANTIATE_TEST_SUITE_P(Files, WriteShortTest,
                         testing::Values(WriteCase{"Zero", 0, {0x00, 0x00}},
                                         WriteCase{"LowByteFirst", 300, {0x2C, 0x01}},
                                         WriteCase{"HighestShort", 65535, {0xFF, 0xFF}},
                                         WriteCase{"AboveSixteenBits", 70000, {0x70, 0x11}},
                                         WriteCase{"MinusOne", -1, {0xFF, 0xFF}},
                                         WriteCase{"NegativeScore", -300, {0xD4, 0xFE}}),
                         CaseName());

// The writer is closed before the reader opens, so the short must be on disk by the time CloseFile
// returns.
TEST_F(FilesTest, WrittenScoreReadsBack) {
  const TStream writer = OpenFile(Holding({0, 0}), 1, 1);
  WriteShort(writer, 1234);
  CloseFile(writer);
  const TStream reader = ReadFile(path_);
  EXPECT_EQ(ReadShort(reader), 1234);
  CloseFile(reader);
}

TEST_F(FilesTest, WriteAfterReadGoesOnWhereTheReadStopped) {
  // The read takes bytes 0 and 1, so the write lands on offsets 2 and 3: 0x0605 replaces 2, 0 with
  // 5, 6. That leaves only the 9 for the last read. Reads and writes on one stream share a single
  // position.
  const TStream stream = OpenFile(Holding({1, 0, 2, 0, 9}), 1, 1);
  EXPECT_EQ(ReadShort(stream), 1);
  WriteShort(stream, 0x0605);
  EXPECT_EQ(ReadShort(stream), 0) << "only one byte is left";
  CloseFile(stream);
  EXPECT_EQ(ReadBytes(path_), (Bytes{1, 0, 5, 6, 9}));
}

TEST_F(FilesTest, StreamsAreClosedWhenTheirLastHandleGoes) {
  {
    // No CloseFile: the test expects the handle going out of scope at the brace to close the
    // stream and put its bytes in the file.
    const TStream stream = OpenFile(Holding({0, 0, 7}), 1, 1);
    WriteShort(stream, 0x0201);
  }
  EXPECT_EQ(ReadBytes(path_), (Bytes{1, 2, 7}));
}

TEST_F(FilesTest, MissingFileIsNeitherOpenedNorCreated) {
  // Neither read-write, write-only nor ReadFile may open a missing file. The exists check shows
  // that none of them made one either.
  EXPECT_EQ(OpenFile(path_, 1, 1), nullptr);
  EXPECT_EQ(OpenFile(path_, 0, 1), nullptr);
  EXPECT_EQ(ReadFile(path_), nullptr);
  EXPECT_FALSE(std::filesystem::exists(path_));
}

TEST_F(FilesTest, NewFileMakesAMissingFileAndNeverReplacesOne) {
  const TStream made = NewFile(path_);
  ASSERT_NE(made, nullptr);
  WriteShort(made, 300);
  CloseFile(made);
  EXPECT_EQ(ReadBytes(path_), (Bytes{0x2C, 0x01}));
  // A second NewFile on the existing file gives nullptr and leaves its two bytes as they were.
  EXPECT_EQ(NewFile(path_), nullptr);
  EXPECT_EQ(ReadBytes(path_), (Bytes{0x2C, 0x01}));
}

// What the game does with a failed open: an empty handle reads 0 and writes
// nowhere.
TEST_F(FilesTest, EmptyAndClosedHandlesReadZeroAndWriteNothing) {
  // An empty handle must not crash: reading gives 0, and writing and closing do nothing.
  EXPECT_EQ(ReadShort(nullptr), 0);
  WriteShort(nullptr, 5);
  CloseFile(nullptr);

  const TStream stream = OpenFile(Holding({1, 2, 3, 4}), 1, 1);
  // Closed once here and again below. The same handle must read 0 and write nothing after its
  // close, and the second close must be harmless.
  CloseFile(stream);
  EXPECT_EQ(ReadShort(stream), 0);
  WriteShort(stream, 0);
  CloseFile(stream);
  EXPECT_EQ(ReadBytes(path_), (Bytes{1, 2, 3, 4}));
}

// OpenFile's last two arguments are flags for reading and for writing. With only the read flag, a
// write is ignored. With only the write flag, the file is written in place. With neither, nothing
// opens.
TEST_F(FilesTest, OpenFileAccessModes) {
  Holding({1, 2, 3});
  const TStream readOnly = OpenFile(path_, 1, 0);
  ASSERT_NE(readOnly, nullptr);
  EXPECT_EQ(ReadShort(readOnly), 0x0201);
  WriteShort(readOnly, 0);
  CloseFile(readOnly);
  EXPECT_EQ(ReadBytes(path_), (Bytes{1, 2, 3})) << "a file opened to read is not written";

  const TStream writeOnly = OpenFile(path_, 0, 1);
  ASSERT_NE(writeOnly, nullptr);
  WriteShort(writeOnly, 0x0809);
  CloseFile(writeOnly);
  // 0x0809 is written low byte first as 9, 8. The third byte, 3, stays, so opening to write keeps
  // the length.
  EXPECT_EQ(ReadBytes(path_), (Bytes{9, 8, 3})) << "a file opened to write is not truncated";

  EXPECT_EQ(OpenFile(path_, 0, 0), nullptr);
}

TEST_F(FilesTest, ReadOnlyFileOpensForReadingOnly) {
  // Skipped where the probe finds that owner_read alone does not stop an "r+b" open.
  if (!PermissionsDeny(std::filesystem::perms::owner_read, "r+b")) GTEST_SKIP() << kNoReadOnlyFileHere;
  Holding({1, 0});
  // Leaves the owner only read permission. The fixture's destructor gives back owner_all so the
  // folder can go.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_read);
  EXPECT_EQ(OpenFile(path_, 1, 1), nullptr);
  // The file can still be read. The stream from ReadFile is never closed here; its handle is
  // simply dropped.
  EXPECT_EQ(ReadShort(ReadFile(path_)), 1);
}

// What a game does to write a file that may be gone: open it in place, or
// else make it.
void WriteAsTheGameDoes(const std::string& path, int value) {
  // Opening in place comes first so an existing file keeps its other bytes. NewFile is tried only
  // when that gives nullptr. If both fail, stream stays nullptr and the writes go through the
  // empty-handle path.
  TStream stream = OpenFile(path, 1, 1);
  if (stream == nullptr) stream = NewFile(path);
  WriteShort(stream, value);
  CloseFile(stream);
}

struct UnwritableCase {
  const char* name;
  // Why the case cannot be made on this system, or nullptr where it can.
  std::function<const char*()> notHere;
  std::function<std::string(const TempFolder&)> make;  // gives the file's path
  const char* why;  // nullptr: the reason the system gives for a folder
};

class UnwritableFileTest : public FilesTest, public testing::WithParamInterface<UnwritableCase> {};

TEST_P(UnwritableFileTest, IsNamedOnceAndNothingChanges) {
  const UnwritableCase& c = GetParam();
  if (const char* notHere = c.notHere()) GTEST_SKIP() << notHere;
  const std::string path = c.make(folder_);
  // Describes the path as text: a folder with its entry count, "missing", or the file's bytes.
  // Comparing it before and after shows that neither write changed anything.
  const auto state = [&] {
    std::error_code ignored;
    // Checked first so a folder is described by its entries rather than read as bytes.
    if (std::filesystem::is_directory(path, ignored)) {
      return std::string("a folder of ") +
             std::to_string(std::distance(std::filesystem::directory_iterator(path),
                                          std::filesystem::directory_iterator()));
    }
    if (!std::filesystem::exists(path, ignored)) return std::string("missing");
    const Bytes bytes = ReadBytes(path);
    return std::string(bytes.begin(), bytes.end());
  };
  const std::string before = state();

  // Captures across both writes, so the second attempt's output lands in the same string.
  testing::internal::CaptureStderr();
  WriteAsTheGameDoes(path, 300);
  WriteAsTheGameDoes(path, 301);
  // Two writes to the same path must leave exactly one line, so the failure is reported once, not
  // once per attempt.
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "Tessarind_mo: cannot write " + path + ": " +
                (c.why != nullptr ? c.why : WhyAFolderCannotBeWritten(path)) + "\n");
  EXPECT_EQ(state(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Files, UnwritableFileTest,
    testing::Values(
        UnwritableCase{"FolderInItsPlace", [] { return nullptr; },
                       [](const TempFolder& folder) {
                         // A folder stands where the file would be, so opening in place and making
                         // it anew both fail.
                         std::filesystem::create_directory(folder.File("highscore.dat"));
                         return folder.File("highscore.dat");
                       },
                       nullptr},
        UnwritableCase{"ReadOnlyFile",
                       [] {
                         return PermissionsDeny(std::filesystem::perms::owner_read, "r+b")
                                    ? nullptr
                                    : kNoReadOnlyFileHere;
                       },
                       [](const TempFolder& folder) {
                         // Three bytes. The state comparison checks them after the failed writes.
                         WriteBytes(folder.File("highscore.dat"), {1, 0, 7});
                         std::filesystem::permissions(folder.File("highscore.dat"),
                                                      std::filesystem::perms::owner_read);
                         return folder.File("highscore.dat");
                       },
                       "Permission denied"},
        UnwritableCase{"MissingInAReadOnlyFolder",
                       [] {
                         // Skipped where the probe finds that a folder with only read and exec
                         // permission still lets files be made in it.
                         return FolderPermissionsDeny(std::filesystem::perms::owner_read |
                                                      std::filesystem::perms::owner_exec)
                                    ? nullptr
                                    : kNoReadOnlyFolderHere;
                       },
                       [](const TempFolder& folder) {
                         const std::string locked = folder.File("locked");
                         std::filesystem::create_directory(locked);
                         std::filesystem::permissions(
                             locked, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
                         // The file is missing and cannot be made, because "locked" has no write
                         // permission for the owner.
                         return locked + "/highscore.dat";
                       },
                       "Permission denied"}),
    CaseName());

// Bytes may wait in the stream's buffer until it closes; a write that fails
// only there is named as well.
TEST_F(FilesTest, AWriteThatFailsOnClosingIsNamedOnce) {
  // Windows keeps its devices out of the file system.
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no device files here";
  testing::internal::CaptureStderr();
  // Per the comment above this test, a write that fails only when its buffer is flushed at close
  // must be reported too, and only once for the two attempts.
  WriteAsTheGameDoes("/dev/full", 300);
  WriteAsTheGameDoes("/dev/full", 301);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "Tessarind_mo: cannot write /dev/full: No space left on device\n");
}

// OpenFile finding no file and NewFile finding one are answers, not faults.
TEST_F(FilesTest, NoFileToOpenAndAFileAlreadyMadeAreNotReported) {
  // Both calls return nullptr, and the empty capture shows that neither outcome prints anything.
  testing::internal::CaptureStderr();
  EXPECT_EQ(OpenFile(path_, 1, 1), nullptr);
  // Makes the file between the two calls, so NewFile finds one already there.
  Holding({1, 0});
  EXPECT_EQ(NewFile(path_), nullptr);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST_F(FilesTest, OnlyPresentPlainFilesAreReadable) {
  // PlainFileFault answers with a reason, or "" for a present regular file. An empty file counts
  // as present.
  EXPECT_EQ(PlainFileFault(path_), "missing");
  Holding({});
  EXPECT_EQ(PlainFileFault(path_), "");
  EXPECT_EQ(PlainFileFault(folder_.Path().string()), "a folder");
  // An empty path is reported as missing.
  EXPECT_EQ(PlainFileFault(""), "missing");
}

TEST_F(FilesTest, DeviceIsNotAPlainFile) {
  // Windows keeps its devices out of the file system.
  if (!std::filesystem::exists("/dev/null")) GTEST_SKIP() << "no device files here";
  EXPECT_EQ(PlainFileFault("/dev/null"), "not a plain file");
}

// By its path a file without permissions is a plain file; opening it fails.
TEST_F(FilesTest, UnreadableFileIsNotReadable) {
  if (!PermissionsDeny(std::filesystem::perms::none, "rb")) GTEST_SKIP() << kNoUnreadableFileHere;
  Holding({1, 0});
  std::filesystem::permissions(path_, std::filesystem::perms::none);
  // Judged by its path, the file is plain, so the answer is ""; only opening it reveals that it
  // cannot be read.
  EXPECT_EQ(PlainFileFault(path_), "");
  EXPECT_FALSE(FileReadable(path_));
  EXPECT_EQ(ReadFile(path_), nullptr);
}

}  // namespace
