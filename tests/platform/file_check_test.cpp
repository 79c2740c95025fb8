// Damaged game files and files at the edge of what the game plays: the
// start-up check names each kind of damage to each kind of file with its
// reason, and whatever it passes, the game's load of the file takes; the
// loaders refuse a damaged file without decoding what its header promises.
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "files.h"
#include "fixture_files.h"
#include "headless.h"
#include "image.h"
#include "platform.h"
#include "sound.h"
#include "temp_folder.h"

namespace {

using Bytes = std::vector<uint8_t>;

enum class Kind { kPng, kWav, kOgg };

// The shipped files stand for their kind, intact; a PNG is the explosion
// strip, so that its cutting is checked as well as its pixels.
std::string Intact(Kind kind) {
  const std::string assets = QUORVANE_ASSETS;
  switch (kind) {
    case Kind::kPng:
      return assets + "/graphics/bomb.png";
    case Kind::kWav:
      return assets + "/sounds/boom.wav";
    case Kind::kOgg:
      return assets + "/sounds/1.ogg";
  }
  return "";
}

// A file of the kind as the game lists it for the check: a PNG as the strip.
GameFile Listed(Kind kind, const std::string& path) {
  if (kind == Kind::kPng) return {GameFile::Kind::kCells, path, 31, 24, 0, 5};
  return {GameFile::Kind::kSound, path};
}

TImage LoadAsTheGameDoes(Kind kind, const std::string& path) {
  const GameFile file = Listed(kind, path);
  return LoadAnimImage(file.path, file.cellWidth, file.cellHeight, file.firstCell,
                       file.cellCount, -1);
}

// The start-up check of the one file, both of its steps: the reason its line
// on stderr gives, empty when the file passes.
std::string FaultOf(const GameFile& file) {
  const std::string& path = file.path;
  testing::internal::CaptureStderr();
  const bool usable = GameFilesUsable({file}) && GameFilesLoaded();
  const std::string said = testing::internal::GetCapturedStderr();
  if (usable) {
    EXPECT_EQ(said, "");
    return "";
  }
  const std::string start = "Tessarind_mo: game file " + path + ": ";
  EXPECT_EQ(said.substr(0, start.size()), start) << said;
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  return said.substr(std::min(start.size(), said.size()), said.size() - start.size() - 1);
}

// A PNG's chunks, and a PNG made of chunks with their checksums made anew:
// damage inside them that only decoding can find.
struct Chunk {
  std::string type;
  Bytes data;
};

uint32_t BigEndian(const uint8_t* bytes) {
  return uint32_t{bytes[0]} << 24 | uint32_t{bytes[1]} << 16 | uint32_t{bytes[2]} << 8 | bytes[3];
}

void AppendBigEndian(Bytes& to, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) to.push_back(static_cast<uint8_t>(value >> shift));
}

std::vector<Chunk> Chunks(const Bytes& png) {
  std::vector<Chunk> chunks;
  for (size_t at = 8; at + 12 <= png.size();) {
    const uint32_t length = BigEndian(&png[at]);
    chunks.push_back({std::string(png.begin() + at + 4, png.begin() + at + 8),
                      Bytes(png.begin() + at + 8, png.begin() + at + 8 + length)});
    at += 12 + length;
  }
  return chunks;
}

Bytes Png(const std::vector<Chunk>& chunks) {
  Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  for (const Chunk& chunk : chunks) {
    AppendBigEndian(png, static_cast<uint32_t>(chunk.data.size()));
    const size_t typeAt = png.size();
    png.insert(png.end(), chunk.type.begin(), chunk.type.end());
    png.insert(png.end(), chunk.data.begin(), chunk.data.end());
    AppendBigEndian(png, static_cast<uint32_t>(
                             crc32(0, &png[typeAt], static_cast<uInt>(png.size() - typeAt))));
  }
  return png;
}

// The intact PNG with its image data changed, every checksum right.
void WriteWithImageData(const std::string& path, const Bytes& intact, void (*change)(Bytes&)) {
  std::vector<Chunk> chunks = Chunks(intact);
  for (Chunk& chunk : chunks) {
    if (chunk.type == "IDAT") change(chunk.data);
  }
  WriteBytes(path, Png(chunks));
}

struct Damage {
  const char* name;
  // Makes the damaged file at path from the intact bytes of its kind.
  void (*make)(const std::string& path, const Bytes& intact, Kind kind);
  // The reason the check gives, by kind: "" where it passes the file and
  // the game plays it; nullptr where the damage does not apply to the kind.
  const char* png;
  const char* wav;
  const char* ogg;
};

// Empty WAVs of the formats that SDL converts to the game's 16 bits.
template <int kChannels, int kBits, int kFormatTag>
void WriteEmptyWav(const std::string& path, const Bytes&, Kind) {
  WriteBytes(path, Wav(kChannels, 22050, kBits, {}, kFormatTag));
}

Bytes Cut(const Bytes& bytes, size_t keep) { return Bytes(bytes.begin(), bytes.begin() + keep); }

// A length as a WAV (low byte first) or a PNG (high byte first) writes it.
Bytes LittleEndian(uint32_t value) {
  return {uint8_t(value), uint8_t(value >> 8), uint8_t(value >> 16), uint8_t(value >> 24)};
}
Bytes BigEndian(uint32_t value) {
  return {uint8_t(value >> 24), uint8_t(value >> 16), uint8_t(value >> 8), uint8_t(value)};
}

// 36 bytes: the RIFF and WAVE heads, then a chunk that claims length bytes
// where 16 follow. A length of 2 GB or more is negative in a 32-bit long.
Bytes WavWithJunkClaiming(uint32_t length) {
  Bytes wav = {'R', 'I', 'F', 'F', 36, 0, 0, 0, 'W', 'A', 'V', 'E', 'J', 'U', 'N', 'K'};
  const Bytes claimed = LittleEndian(length);
  wav.insert(wav.end(), claimed.begin(), claimed.end());
  wav.resize(36);
  return wav;
}

// A whole 16-bit mono WAV whose data chunk claims length bytes.
Bytes WavWithDataClaiming(uint32_t length) {
  Bytes wav = Wav(1, 22050, 16, Bytes(16, 0));
  const Bytes claimed = LittleEndian(length);
  std::copy(claimed.begin(), claimed.end(), wav.begin() + 40);
  return wav;
}

// The intact PNG with a text chunk after its header chunk that claims
// length bytes where the rest of the file follows.
Bytes PngWithTextClaiming(const Bytes& intact, uint32_t length) {
  constexpr size_t kAfterHeaderChunk = 8 + 4 + 4 + 13 + 4;
  Bytes png = Cut(intact, kAfterHeaderChunk);
  const Bytes claimed = BigEndian(length);
  png.insert(png.end(), claimed.begin(), claimed.end());
  png.insert(png.end(), {'t', 'E', 'X', 't'});
  png.insert(png.end(), intact.begin() + kAfterHeaderChunk, intact.end());
  return png;
}

const Damage kDamages[] = {
    {"Missing", [](const std::string&, const Bytes&, Kind) {}, "missing", "missing", "missing"},
    {"Folder", [](const std::string& path, const Bytes&, Kind) {
       std::filesystem::create_directory(path);
     }, "a folder", "a folder", "a folder"},
    {"Unreadable", [](const std::string& path, const Bytes& intact, Kind) {
       WriteBytes(path, intact);
       std::filesystem::permissions(path, std::filesystem::perms::none);
     }, "not readable", "not readable", "not readable"},
    {"Device", [](const std::string& path, const Bytes&, Kind) {
       std::filesystem::create_symlink("/dev/zero", path);
     }, "not a plain file", "not a plain file", "not a plain file"},
    {"Empty", [](const std::string& path, const Bytes&, Kind) { WriteBytes(path, {}); },
     "not a PNG image", "not a sound the game plays", "not a sound the game plays"},
    {"Text", [](const std::string& path, const Bytes&, Kind) {
       const std::string text = "<html>Not found</html>\n";
       WriteBytes(path, Bytes(text.begin(), text.end()));
     }, "not a PNG image", "not a sound the game plays", "not a sound the game plays"},
    {"OtherKind", [](const std::string& path, const Bytes&, Kind kind) {
       WriteBytes(path, ReadBytes(Intact(kind == Kind::kPng ? Kind::kOgg : Kind::kPng)));
     }, "not a PNG image", "not a sound the game plays", "not a sound the game plays"},
    {"CutInHeader", [](const std::string& path, const Bytes& intact, Kind) {
       WriteBytes(path, Cut(intact, 20));
     }, "not a PNG image", "cut short", "not a sound the game plays"},
    {"CutShort", [](const std::string& path, const Bytes& intact, Kind) {
       WriteBytes(path, Cut(intact, intact.size() - 7));
     }, "cut short", "cut short", "cut short"},
    {"HeaderDamaged", [](const std::string& path, const Bytes& intact, Kind kind) {
       Bytes damaged = intact;
       // A bit of the PNG's colour type (its CRC then fails), of the WAV's
       // format tag, of the Vorbis identification header's version.
       damaged[kind == Kind::kPng ? 25 : kind == Kind::kWav ? 20 : 35] ^= 0x40;
       WriteBytes(path, damaged);
     }, "not a PNG image", "not a sound the game plays", "not a sound the game plays"},
    {"Huge", [](const std::string& path, const Bytes&, Kind) {
       WriteBytes(path, PngClaiming(100000, 100000));
     }, "too large", nullptr, nullptr},
    {"JustTooWide", [](const std::string& path, const Bytes&, Kind) {
       WriteBytes(path, PngClaiming(kLargestImageSide + 1, 1));
     }, "too large", nullptr, nullptr},
    {"ChunkClaims2GB", [](const std::string& path, const Bytes& intact, Kind kind) {
       WriteBytes(path, kind == Kind::kPng ? PngWithTextClaiming(intact, 0x80000000)
                                           : WavWithJunkClaiming(0x80000000));
     }, "cut short", "cut short", nullptr},
    {"ChunkClaimsAlmost4GB", [](const std::string& path, const Bytes& intact, Kind kind) {
       WriteBytes(path, kind == Kind::kPng ? PngWithTextClaiming(intact, 0xFFFFFFF8)
                                           : WavWithJunkClaiming(0xFFFFFFF8));
     }, "cut short", "cut short", nullptr},
    {"ChunkClaimsAlmost2GB", [](const std::string& path, const Bytes& intact, Kind) {
       WriteBytes(path, PngWithTextClaiming(intact, 0x7FFFFFF8));
     }, "cut short", nullptr, nullptr},
    {"DataClaims4GB", [](const std::string& path, const Bytes&, Kind) {
       WriteBytes(path, WavWithDataClaiming(0xFFFFFFF0));
     }, nullptr, "cut short", nullptr},
    {"TooSmallForItsCells", [](const std::string& path, const Bytes&, Kind) {
       WritePng(path, 150, 24, [](int, int) { return 0xFFFF8000u; });  // four cells and a bit
     }, "too small", nullptr, nullptr},
    {"HalfItsImageData", [](const std::string& path, const Bytes& intact, Kind) {
       WriteWithImageData(path, intact, [](Bytes& data) { data.resize(data.size() / 2); });
     }, "damaged", nullptr, nullptr},
    {"AByteOfImageDataFlipped", [](const std::string& path, const Bytes& intact, Kind) {
       WriteWithImageData(path, intact, [](Bytes& data) { data[data.size() / 2] ^= 0x40; });
     }, "damaged", nullptr, nullptr},
    {"FarMorePixelsThanData", [](const std::string& path, const Bytes& intact, Kind) {
       std::vector<Chunk> chunks = Chunks(intact);
       for (Chunk& chunk : chunks) {
         if (chunk.type == "IHDR") {
           Bytes sides;
           AppendBigEndian(sides, 4000);
           AppendBigEndian(sides, 4000);
           std::copy(sides.begin(), sides.end(), chunk.data.begin());
         }
         if (chunk.type == "IDAT") chunk.data.resize(1024);
       }
       WriteBytes(path, Png(chunks));
     }, "damaged", nullptr, nullptr},
    {"EmptyEightBit", WriteEmptyWav<1, 8, 1>, nullptr, "", nullptr},
    {"EmptyTwentyFourBit", WriteEmptyWav<1, 24, 1>, nullptr, "", nullptr},
    {"EmptyThirtyTwoBit", WriteEmptyWav<1, 32, 1>, nullptr, "", nullptr},
    {"EmptyFloat", WriteEmptyWav<1, 32, 3>, nullptr, "", nullptr},
    {"EmptyFourChannels", WriteEmptyWav<4, 16, 1>, nullptr, "", nullptr},
    {"ThousandsOfChannels", [](const std::string& path, const Bytes&, Kind) {
       WriteBytes(path, Wav(2052, 22050, 16, Bytes(2052 * 2 * 4, 0)));
     }, nullptr, "not a sound the game plays", nullptr},
};

struct Row {
  std::string name;
  const Damage* damage;
  Kind kind;
  std::string reason;
};

void PrintTo(const Row& row, std::ostream* out) { *out << row.name; }

std::vector<Row> EveryDamageOfEveryKind() {
  std::vector<Row> rows;
  for (const Damage& damage : kDamages) {
    for (auto [kind, kindName, reason] : {std::tuple{Kind::kPng, "Png", damage.png},
                                          std::tuple{Kind::kWav, "Wav", damage.wav},
                                          std::tuple{Kind::kOgg, "Ogg", damage.ogg}}) {
      if (reason != nullptr) rows.push_back({std::string(damage.name) + kindName, &damage, kind, reason});
    }
  }
  return rows;
}

class DamagedFile : public testing::TestWithParam<Row> {
 protected:
  void SetUp() override {
    headless::Reset();
    const Row& row = GetParam();
    if (row.reason == "not readable" && !PermissionsDeny(std::filesystem::perms::none, "rb")) {
      GTEST_SKIP() << kNoUnreadableFileHere;
    }
    // Windows keeps its devices out of the file system.
    if (row.reason == "not a plain file" && !std::filesystem::exists("/dev/zero")) {
      GTEST_SKIP() << "no device files here";
    }
    row.damage->make(path_, ReadBytes(Intact(row.kind)), row.kind);
  }
  TempFolder folder_;
  const std::string path_ = folder_.File("game-file");
};

TEST_P(DamagedFile, IsNamedByTheCheckWithItsReason) {
  const std::string fault = FaultOf(Listed(GetParam().kind, path_));
  if (GetParam().reason.empty()) {
    EXPECT_EQ(fault, "");
  } else {
    EXPECT_EQ(fault.substr(0, GetParam().reason.size()), GetParam().reason) << fault;
  }
}

// What the check passes, the game's load takes, the strip cut into its
// cells. What it refuses, the loaders refuse too, saying why once; none of
// them decodes or allocates what a damaged header promises. The one
// exception: an Ogg Vorbis stream cut short decodes up to the cut, and plays
// that quietly.
TEST_P(DamagedFile, TheGamesLoadAgreesWithTheCheck) {
  const Row& row = GetParam();
  const bool playsWhatItHolds = row.reason == "cut short" && row.kind == Kind::kOgg;
  testing::internal::CaptureStderr();
  const bool loaded = row.kind == Kind::kPng ? LoadAsTheGameDoes(row.kind, path_) != nullptr
                                             : LoadSound(path_, 0) != nullptr;
  const std::string said = testing::internal::GetCapturedStderr();
  if (row.reason.empty()) {
    EXPECT_TRUE(loaded);
    EXPECT_EQ(said, "");
    return;
  }
  EXPECT_EQ(loaded, playsWhatItHolds);
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), playsWhatItHolds ? 0 : 1) << said;
  EXPECT_EQ(said.find(path_) != std::string::npos, !playsWhatItHolds) << said;
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedFile, testing::ValuesIn(EveryDamageOfEveryKind()),
                         [](const testing::TestParamInfo<Row>& row) { return row.param.name; });

TEST(IntactFile, HasNoFault) {
  for (Kind kind : {Kind::kPng, Kind::kWav, Kind::kOgg}) {
    headless::Reset();
    EXPECT_EQ(FaultOf(Listed(kind, Intact(kind))), "") << Intact(kind);
  }
}

TEST(LargestImage, LoadsAtTheLimit) {
  headless::Reset();
  TempFolder folder;
  const std::string path = folder.File("wide.png");
  WritePng(path, kLargestImageSide, 2, [](int, int) { return 0xFF112233u; });
  EXPECT_EQ(FaultOf({GameFile::Kind::kImage, path}), "");
  headless::Reset();
  const TImage image = LoadImage(path, -1);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->width, kLargestImageSide);
}

TEST(GameFiles, EachFaultOfTheHeadersIsNamedOnALineOfItsOwnBeforeAnyDecoding) {
  headless::Reset();
  TempFolder folder;
  WriteBytes(folder.File("huge.png"), PngClaiming(30000, 30000));
  std::filesystem::create_directory(folder.File("boom.wav"));
  testing::internal::CaptureStderr();
  const bool usable = GameFilesUsable({Listed(Kind::kPng, Intact(Kind::kPng)),
                                       Listed(Kind::kPng, folder.File("huge.png")),
                                       Listed(Kind::kWav, folder.File("boom.wav")),
                                       Listed(Kind::kOgg, Intact(Kind::kOgg))});
  EXPECT_FALSE(usable);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "Tessarind_mo: game file " + folder.File("huge.png") +
                ": too large (30000x30000 pixels, at most 4096x4096)\n"
                "Tessarind_mo: game file " + folder.File("boom.wav") + ": a folder\n");
}

// Every later load of a listed file gets what the check loaded: nothing is
// decoded twice, and each handle is the check's.
TEST(GameFiles, TheLoadsGetWhatTheCheckLoaded) {
  headless::Reset();
  TempFolder folder;
  const std::string strip = folder.File("strip.png");
  const std::string sound = folder.File("sound.wav");
  WritePng(strip, 155, 24, [](int x, int) { return x < 31 ? 0xFFFFFFFFu : 0xFF0000FFu; });
  WriteBytes(sound, Wav(1, 8000, 16, {1, 0, 2, 0}));
  const std::vector<GameFile> listed = {Listed(Kind::kPng, strip), Listed(Kind::kWav, sound)};
  ASSERT_TRUE(GameFilesUsable(listed));
  ASSERT_TRUE(GameFilesLoaded());
  std::filesystem::remove(strip);
  std::filesystem::remove(sound);
  const TImage image = LoadAsTheGameDoes(Kind::kPng, strip);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->frames, 5);
  EXPECT_EQ(image->Frame(0)[0], 0xFFFFFFFFu);
  EXPECT_EQ(image->Frame(1)[0], 0xFF0000FFu);
  const TSound played = LoadSound(sound, 0);
  ASSERT_NE(played, nullptr);
  EXPECT_EQ(played->samples, (std::vector<int16_t>{1, 2}));
}

// The loads that start-up makes while the check still decodes wait for
// their files; a failed one gives nothing and leaves the telling to the
// check, once.
TEST(GameFiles, ALoadDuringTheCheckWaitsAndLeavesTheTellingToTheCheck) {
  headless::Reset();
  TempFolder folder;
  const std::string good = folder.File("good.png");
  const std::string small = folder.File("small.png");
  WritePng(good, 200, 50, [](int, int) { return 0xFF00FF00u; });
  WritePng(small, 150, 24, [](int, int) { return 0xFF00FF00u; });
  ASSERT_TRUE(GameFilesUsable({{GameFile::Kind::kImage, good}, Listed(Kind::kPng, small)}));
  testing::internal::CaptureStderr();
  const TImage loaded = LoadImage(good, -1);
  const TImage refused = LoadAsTheGameDoes(Kind::kPng, small);
  const bool allLoaded = GameFilesLoaded();
  const std::string said = testing::internal::GetCapturedStderr();
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->width, 200);
  EXPECT_EQ(refused, nullptr);
  EXPECT_FALSE(allLoaded);
  EXPECT_EQ(said, "Tessarind_mo: game file " + small +
                      ": too small for 5 cells of 31x24 from cell 0 (150x24 pixels)\n");
}

}  // namespace
