// Damaged game files: each kind of damage to each kind of file is found from
// the file's header, named with its reason, and refused by the loaders
// without decoding what the header promises.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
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

// The shipped files stand for their kind, intact.
std::string Intact(Kind kind) {
  const std::string assets = QUORVANE_ASSETS;
  switch (kind) {
    case Kind::kPng:
      return assets + "/graphics/targeter.png";
    case Kind::kWav:
      return assets + "/sounds/boom.wav";
    case Kind::kOgg:
      return assets + "/sounds/1.ogg";
  }
  return "";
}

std::string FaultOf(Kind kind, const std::string& path) {
  return kind == Kind::kPng ? PngFault(path) : SoundFault(path);
}

struct Damage {
  const char* name;
  // Makes the damaged file at path from the intact bytes of its kind.
  void (*make)(const std::string& path, const Bytes& intact, Kind kind);
  // The reason the check gives, by kind; nullptr where the damage does not
  // apply to the kind.
  const char* png;
  const char* wav;
  const char* ogg;
};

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
};

struct Row {
  std::string name;
  const Damage* damage;
  Kind kind;
  std::string reason;
};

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

TEST_P(DamagedFile, IsFoundFromItsHeaderWithItsReason) {
  const std::string fault = FaultOf(GetParam().kind, path_);
  EXPECT_EQ(fault.substr(0, GetParam().reason.size()), GetParam().reason) << fault;
}

// The loaders say why once and give nothing; none of them decodes or
// allocates what a damaged header promises. The one exception: an Ogg
// Vorbis stream cut short decodes up to the cut, and plays that quietly.
TEST_P(DamagedFile, LoadsAsNothingWithOneLine) {
  const Row& row = GetParam();
  const bool playsWhatItHolds = row.reason == "cut short" && row.kind == Kind::kOgg;
  testing::internal::CaptureStderr();
  const bool loaded = row.kind == Kind::kPng ? LoadImage(path_, -1) != nullptr
                                             : LoadSound(path_, 0) != nullptr;
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(loaded, playsWhatItHolds);
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), playsWhatItHolds ? 0 : 1) << said;
  EXPECT_EQ(said.find(path_) != std::string::npos, !playsWhatItHolds) << said;
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedFile, testing::ValuesIn(EveryDamageOfEveryKind()),
                         [](const testing::TestParamInfo<Row>& row) { return row.param.name; });

TEST(IntactFile, HasNoFault) {
  for (Kind kind : {Kind::kPng, Kind::kWav, Kind::kOgg}) {
    EXPECT_EQ(FaultOf(kind, Intact(kind)), "") << Intact(kind);
  }
}

TEST(LargestImage, LoadsAtTheLimit) {
  headless::Reset();
  TempFolder folder;
  const std::string path = folder.File("wide.png");
  WritePng(path, kLargestImageSide, 2, [](int, int) { return 0xFF112233u; });
  EXPECT_EQ(PngFault(path), "");
  const TImage image = LoadImage(path, -1);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->width, kLargestImageSide);
}

TEST(GameFiles, EachFaultIsNamedOnALineOfItsOwn) {
  headless::Reset();
  TempFolder folder;
  WriteBytes(folder.File("huge.png"), PngClaiming(30000, 30000));
  std::filesystem::create_directory(folder.File("boom.wav"));
  testing::internal::CaptureStderr();
  const bool usable = GameFilesUsable({Intact(Kind::kPng), folder.File("huge.png")},
                                      {folder.File("boom.wav"), Intact(Kind::kOgg)});
  EXPECT_FALSE(usable);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "Tessarind_mo: game file " + folder.File("huge.png") +
                ": too large (30000x30000 pixels, at most 4096x4096)\n"
                "Tessarind_mo: game file " + folder.File("boom.wav") + ": a folder\n");
  EXPECT_TRUE(GameFilesUsable({Intact(Kind::kPng)}, {Intact(Kind::kWav), Intact(Kind::kOgg)}));
}

}  // namespace
